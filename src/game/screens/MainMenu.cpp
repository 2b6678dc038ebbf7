/*
 * Runs the title: start slides the buttons and the title in, and the completions of those tweens
 * set off the pulsing and the stars. Play loads scene 1 directly. The other three buttons go
 * through throughDoor, which passes a method's name either to ParentalGate or straight back to
 * this object, so the page or corner opens in a second step. The store address is read in start to
 * decide on the buttons and again when a page is opened.
 */
#include "game/screens/MainMenu.hpp"

#include "game/screens/GrownUpsCorner.hpp"
#include "game/screens/ParentalGate.hpp"
#include "game/screens/store_links.hpp"
#include "game/state/game_manager.hpp"

namespace game {

using sky::Ease;
using sky::Loop;

const sky::MethodTable& MainMenu::methods() const {
    using T = MainMenu;
    static const auto table = sky::MethodTable::of<T>({
        {"playButtonAction", &T::playButtonAction},
        {"moreGameAction", &T::moreGameAction},
        {"rateGameAction", &T::rateGameAction},
        {"grownUpsAction", &T::grownUpsAction},
        {"openDeveloperPage", &T::openDeveloperPage},
        {"openAppPage", &T::openAppPage},
        {"openGrownUpsCorner", &T::openGrownUpsCorner},
        {"showPlayBtn", &T::showPlayBtn},
        {"playBtnAnim", &T::playBtnAnim},
    });
    return table;
}

void MainMenu::start() {
    // Without a store to send a grown-up to, the two store buttons would open a browser error.
    if (!storeBase(platform().setting("storeUrl"))) {
        object("MoreGameBtn").setActive(false);
        object("rateBtn").setActive(false);
        logStoreMissing();
    }
    // The stars are held back here until showPlayBtn plays them.
    for (auto name : {"mainMenuparticles", "mainMenuparticles2"}) {
        auto stars = particles(name);
        stars.setSortingOrder(30);
        stars.stop();
    }

    moveTo(object("playBtn"), {.y = -2.3f, .time = 1.1f, .ease = Ease::easeOutBack, .delay = 0.3f});
    moveTo(object("MoreGameBtn"), {.y = -2.3f, .time = 1.1f, .ease = Ease::easeOutBack, .delay = 0.6f});
    // This slide ends last of the three, at 0.7 + 1.1 = 1.8 s against 1.4 s and 1.7 s, so it
    // carries the completion that starts the pulse of the whole row.
    moveTo(object("rateBtn"),
           {.y = -2.3f, .time = 1.1f, .ease = Ease::easeOutBack, .delay = 0.7f, .onComplete = "showPlayBtn"});
    // The title lands at 0.5 + 1.5 = 2 s and has its own completion, as its pulse shrinks to 0.9
    // where the buttons grow to 1.1.
    moveTo(object("titile"),
           {.y = 0.07214993f, .time = 1.5f, .ease = Ease::easeOutBack, .delay = 0.5f, .onComplete = "playBtnAnim"});

    // Clears the screw progress kept in the shared state, so that it does not carry over into the
    // next game started from the title.
    auto& state = GameManager::Instance(platform());
    state.screwCount = 0;
    state.isScrewTightning = false;
}

void MainMenu::update() {
    // Held, not pressed: a long press on the phone's back key leaves the game. In a browser
    // the back key is the browser's back, which the page hands to the game.
    const std::string platformName = platform().platformName();
    if ((platformName == "Android" || platformName == "Web") && platform().keyHeld(sky::Key::escape)) {
        log("back button pressed");
        platform().quit();
    }
}

void MainMenu::showPlayBtn() {
    for (auto name : {"playBtn", "MoreGameBtn", "rateBtn"})
        scaleTo(object(name), {.x = 1.1f, .time = 0.5f, .ease = Ease::linear, .loop = Loop::pingPong});
    particles("mainMenuparticles").play();
    particles("mainMenuparticles2").play();
}

void MainMenu::playBtnAnim() {
    scaleTo(object("titile"), {.x = 0.9f, .time = 0.5f, .ease = Ease::linear, .loop = Loop::pingPong});
}

void MainMenu::playButtonAction() {
    log("Play Button Press");
    loadScene(1);
}

void MainMenu::moreGameAction() { throughDoor("moreGames", "openDeveloperPage"); }

void MainMenu::rateGameAction() { throughDoor("rate", "openAppPage"); }

void MainMenu::grownUpsAction() { throughDoor("grownUps", "openGrownUpsCorner"); }

// With the door wanted, ask keeps the method's name and sends it to this object only after the sum
// and the hold are passed; a refusal or timeout sends nothing. With the door off, the name is sent
// at once. Either way the method has to be listed in methods() under that name. A request made
// while the door is open is dropped by ask.
void MainMenu::throughDoor(std::string_view door, std::string_view method) {
    if (ParentalGate::wanted(platform())) gameObject().getComponent<ParentalGate>().ask(door, gameObject(), method);
    else gameObject().send(method);
}

void MainMenu::openDeveloperPage() {
    log("More Button press");
    // The address is used only inside this branch, where storeBase has given one; otherwise the
    // tap ends in a log line.
    if (auto base = storeBase(platform().setting("storeUrl")))
        platform().openUrl(developerPage(*base));
    else
        logStoreMissing();
}

void MainMenu::openAppPage() {
    if (auto base = storeBase(platform().setting("storeUrl")))
        platform().openUrl(appPage(*base, platform().applicationIdentifier()));
    else
        logStoreMissing();
}

void MainMenu::openGrownUpsCorner() { gameObject().getComponent<GrownUpsCorner>().open(); }

void MainMenu::logStoreMissing() const {
    log("The store's web address (setting \"storeUrl\") is missing, a placeholder or not an http(s) address: "
        "no store buttons");
}

}  // namespace game
