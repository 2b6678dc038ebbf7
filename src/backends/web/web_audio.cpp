#include "backends/web/web_audio.hpp"

#include <emscripten.h>

#include <system_error>

namespace sky::web {

namespace {

// clang-format off
EM_JS(void, js_audio_init, (), {
  var Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) { err('no sound: this browser has no Web Audio'); return; }
  // The context is made when a sound is first decoded or played, or at the first touch: the
  // sounds come after the first frame, and a phone's start to the title need not wait for the
  // audio device.
  var audio = {ctx: null, buffers: {}, waiting: {}, voices: {}, paused: false};
  audio.context = function() {
    if (!audio.ctx) {
      audio.ctx = new Ctx();
      if (audio.paused) audio.ctx.suspend();
    }
    return audio.ctx;
  };
  audio.load = function(path) {
    if (path in audio.buffers || path in audio.waiting) return;
    audio.waiting[path] = [];
    var done = function(buffer) {
      audio.buffers[path] = buffer;
      var then = audio.waiting[path];
      delete audio.waiting[path];
      then.forEach(function(start) { start(); });
    };
    var decode = function() {
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { err('cannot load sound ' + path + ': missing'); done(null); return; }
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      audio.context().decodeAudioData(copy, done, function() {
        err('cannot load sound ' + path + ': not a sound this browser can decode');
        done(null);
      });
    };
    // A sound whose package is still on its way is decoded when it comes; a play asked for
    // before then starts then, if nothing stopped or replaced it meanwhile.
    var packages = Module['skyPackages'];
    if (packages) packages['whenReady'](path, decode); else decode();
  };
  audio.stop = function(voice) {
    var v = audio.voices[voice];
    delete audio.voices[voice];
    if (v && v.source) { try { v.source.stop(); } catch (e) {} v.source.disconnect(); }
  };
  audio.play = function(voice, path, loop, volume) {
    audio.stop(voice);
    var token = {};
    audio.voices[voice] = token;
    var start = function() {
      if (audio.voices[voice] !== token) return;  // stopped or replaced while it was decoded
      var buffer = audio.buffers[path];
      if (!buffer) { delete audio.voices[voice]; return; }
      var ctx = audio.context();
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      var gain = ctx.createGain();
      gain.gain.value = Math.max(0, Math.min(1, volume));
      source.connect(gain);
      gain.connect(ctx.destination);
      source.onended = function() { if (audio.voices[voice] === token) delete audio.voices[voice]; gain.disconnect(); };
      token.source = source;
      source.start();
    };
    // Before the first frame nothing plays (no touch yet): its package comes in its turn.
    var packages = Module['skyPackages'];
    if (packages && packages['started']()) packages['need'](path);
    audio.load(path);
    if (audio.waiting[path]) audio.waiting[path].push(start); else start();
  };
  Module['skyAudio'] = audio;
  // The page calls this from its first touch (what phones accept as the user's consent).
  Module['skyResumeAudio'] = function() {
    if (!audio.paused && audio.context().state !== 'running') audio.ctx.resume();
  };
});

EM_JS(void, js_audio_load, (const char* file), {
  if (Module['skyAudio']) Module['skyAudio'].load(UTF8ToString(file));
});

EM_JS(void, js_audio_play, (int voice, const char* file, int loop, float volume), {
  if (Module['skyAudio']) Module['skyAudio'].play(voice, UTF8ToString(file), !!loop, volume);
});

EM_JS(void, js_audio_stop, (int voice), {
  if (Module['skyAudio']) Module['skyAudio'].stop(voice);
});

EM_JS(void, js_audio_pause, (int paused), {
  var audio = Module['skyAudio'];
  if (!audio) return;
  audio.paused = !!paused;
  if (!audio.ctx) return;  // made later, paused or not as it is then
  if (paused) audio.ctx.suspend(); else audio.ctx.resume();
});
// clang-format on

}  // namespace

Audio::Audio(bool enabled) : enabled_(enabled) {
    if (enabled_) js_audio_init();
}

void Audio::preload(const std::filesystem::path& folder) {
    if (!enabled_) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file()) js_audio_load(entry.path().c_str());
}

void Audio::play(int voice, const std::filesystem::path& clip, bool loop, float volume) {
    if (enabled_) js_audio_play(voice, clip.c_str(), loop ? 1 : 0, volume);
}

void Audio::stop(int voice) {
    if (enabled_) js_audio_stop(voice);
}

void Audio::pause(bool paused) {
    if (enabled_) js_audio_pause(paused ? 1 : 0);
}

}  // namespace sky::web
