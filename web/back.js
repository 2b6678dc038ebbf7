// The browser's back (a swipe from the screen's edge, the back button, the system back of the
// installed app) is the phone's back key of the game. The page keeps an entry of its own on
// top of the history, so that back lands on the game's page again, and hands the game the back
// key, held for a moment. Only the game quitting (the back key held on the title) leaves the
// page, back past that entry; mid-repair a swipe loses nothing.
(function (root) {
  'use strict';

  var MARK = 'skyWrenchBack';
  // Long enough for the game to see the key held on several of its frames.
  var HOLD_MS = 300;
  // A page still here this long after stepping back had nowhere to go back to.
  var LEAVE_MS = 1000;

  function ours(state) { return !!(state && state[MARK]); }

  function marked() {
    var state = {};
    state[MARK] = true;
    return state;
  }

  // The game's key is Escape: the same key events a keyboard's Escape makes.
  function pressBackKey(win) {
    var key = { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true };
    win.dispatchEvent(new win.KeyboardEvent('keydown', key));
    win.setTimeout(function () { win.dispatchEvent(new win.KeyboardEvent('keyup', key)); }, HOLD_MS);
  }

  // onStuck runs when leaving found nothing to go back to (the game's first page in the tab).
  function install(win, onStuck) {
    var history = win.history;
    var leaving = false;
    var onTop = ours(history.state);
    function keepOnTop() {
      try {
        history.pushState(marked(), '');
        onTop = true;
      } catch (e) { /* a browser that refuses: back leaves, as for any page */ }
    }
    if (!onTop) keepOnTop();
    win.addEventListener('popstate', function (event) {
      if (leaving) return;
      onTop = ours(event.state);
      // Forward again onto our entry: nothing to do. Back below it: stay, and tell the game.
      if (onTop) return;
      keepOnTop();
      pressBackKey(win);
    });
    return {
      leave: function () {
        if (leaving) return;
        leaving = true;
        history.go(onTop ? -2 : -1);
        win.setTimeout(function () {
          if (win.document.visibilityState === 'hidden') return;
          if (onStuck) onStuck();
        }, LEAVE_MS);
      }
    };
  }

  var api = { install: install, pressBackKey: pressBackKey, MARK: MARK };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.SkyBack = api;
})(this);
