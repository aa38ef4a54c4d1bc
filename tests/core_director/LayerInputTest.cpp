/*
 * Checks how layers gain and lose touch, back-key and tilt input as they enter and leave the
 * stage. The fixture's director takes a requested scene on the next frame, so the tests queue a
 * scene, run frames(1), and empty the journal to drop the enter events. They then send input
 * through the director's dispatchers and compare what the layers wrote into that shared journal.
 * The last test leaves scenes out and drives the accelerometer with plain delegates.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"

using engine::Point;
using frametest::FrameTest;
using frametest::JournalScene;
using Events = std::vector<std::string>;

namespace {

using LayerInputTest = FrameTest;
using frametest::InputLayer;

// Enabling input on a layer that is off stage stores the wish; registration follows when the layer
// enters. The layer "off" sits in the same scene to show that being on stage is not enough without
// the flags.
TEST_F(LayerInputTest, InputReachesEnabledLayersOnlyAndOnlyWhileOnStage) {
    auto* scene = JournalScene::create("S");
    auto* on = InputLayer::create("on");
    auto* off = InputLayer::create("off");
    on->setTouchEnabled(true);
    on->setKeypadEnabled(true);
    on->setAccelerometerEnabled(true);
    scene->addChild(on);
    scene->addChild(off);
    director->runWithScene(scene);

    sendEveryInput();  // not entered yet: nothing is registered
    // The return value tells whether a delegate took the key, so false here shows that the enabled
    // layer is not registered yet.
    EXPECT_FALSE(director->getKeypadDispatcher()->dispatchKeyBackClicked());
    frames(1);
    takeJournal();
    sendEveryInput();
    EXPECT_EQ(takeJournal(), (Events{"on:touch", "on:back", "on:tilt 5"}));

    // T has no input layers, so after the swap each dispatcher must count zero delegates. A higher
    // count would mean that the old scene's layer kept its registration after exit.
    director->replaceScene(JournalScene::create("T"));
    frames(1);
    takeJournal();
    EXPECT_EQ(director->getTouchDispatcher()->delegateCount(), 0u);
    EXPECT_EQ(director->getKeypadDispatcher()->delegateCount(), 0u);
    EXPECT_EQ(director->getAccelerometer()->delegateCount(), 0u);
}

// Here the flags change after the layer has entered, so the setters themselves must register and
// unregister; no further frame runs between a setter and the input that tests it.
TEST_F(LayerInputTest, TogglingWhileRunningTakesEffectAtOnce) {
    auto* scene = JournalScene::create("S");
    auto* layer = InputLayer::create("L");
    scene->addChild(layer);
    director->runWithScene(scene);
    frames(1);
    takeJournal();

    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    sendEveryInput();
    EXPECT_EQ(takeJournal(), (Events{"L:touch", "L:back", "L:tilt 5"}));

    layer->setTouchEnabled(false);
    layer->setKeypadEnabled(false);
    layer->setAccelerometerEnabled(false);
    sendEveryInput();
    EXPECT_TRUE(takeJournal().empty());
}

// Touches go to the lowest priority number first, and a claiming layer that swallows hides the
// touch from those behind it. Both layers start with equal priority and low is added first, so
// without the -1 low would be asked before high.
TEST_F(LayerInputTest, TouchPriorityAndSwallowFollowTheSetters) {
    auto* scene = JournalScene::create("S");
    auto* low = InputLayer::create("low");
    auto* high = InputLayer::create("high");
    for (auto* layer : {low, high}) {
        layer->setTouchEnabled(true);
        scene->addChild(layer);
    }
    high->setTouchPriority(-1);  // before entering
    director->runWithScene(scene);
    frames(1);
    takeJournal();
    auto* touches = director->getTouchDispatcher();
    // Each step uses a new touch id because the earlier touches are not ended and their ids still
    // count as down.
    touches->touchesBegan(1, Point(1, 1));
    EXPECT_EQ(takeJournal(), (Events{"high:touch"}));

    high->setTouchSwallow(false);  // while running
    touches->touchesBegan(2, Point(1, 1));
    EXPECT_EQ(takeJournal(), (Events{"high:touch", "low:touch"}));

    // Now low (-2) stands before high (-1). Low still swallows, so high no longer sees the touch
    // although it would share it.
    low->setTouchPriority(-2);
    touches->touchesBegan(3, Point(1, 1));
    EXPECT_EQ(takeJournal(), (Events{"low:touch"}));
}

// Unlike touches, the back key goes to a single delegate, the one registered last.
TEST_F(LayerInputTest, BackKeyGoesToTheNewestEnabledLayer) {
    auto* scene = JournalScene::create("S");
    auto* screen = InputLayer::create("screen");
    auto* panel = InputLayer::create("panel");
    screen->setKeypadEnabled(true);
    panel->setKeypadEnabled(true);
    screen->addChild(panel);  // a panel inside the screen's layer registers after it
    scene->addChild(screen);
    director->runWithScene(scene);
    frames(1);
    takeJournal();
    auto* keypad = director->getKeypadDispatcher();

    keypad->dispatchKeyBackClicked();
    EXPECT_EQ(takeJournal(), (Events{"panel:back"}));
    panel->setKeypadEnabled(false);
    keypad->dispatchKeyBackClicked();
    EXPECT_EQ(takeJournal(), (Events{"screen:back"}));
    // Enabling again registers the panel anew, which makes it the newest once more and puts it
    // ahead of the screen.
    panel->setKeypadEnabled(true);
    keypad->dispatchKeyBackClicked();
    EXPECT_EQ(takeJournal(), (Events{"panel:back"}));
}

// Leaving the stage must remove the delegate whatever the layer's own touch flag says, or the
// dispatcher would keep a pointer to a layer that goes away with its scene.
TEST_F(LayerInputTest, DirectRegistrationIsDroppedWhenTheLayerLeaves) {
    auto* scene = JournalScene::create("S");
    auto* layer = InputLayer::create("L");
    scene->addChild(layer);
    director->runWithScene(scene);
    frames(1);
    // As a screen does in its set-up: straight to the dispatcher, the layer's flag untouched.
    director->getTouchDispatcher()->addTargetedDelegate(layer, 0, true);
    director->replaceScene(JournalScene::create("T"));
    frames(1);
    EXPECT_FALSE(director->getTouchDispatcher()->isRegistered(layer));
}

// This layer is never added to a scene, so no exit can unregister it; its destruction has to do
// so. Otherwise the input sent afterwards would go through a dead pointer.
TEST_F(LayerInputTest, LayerDestroyedWhileRegisteredLeavesNoDanglingDelegate) {
    engine::RefPtr<InputLayer> layer(InputLayer::create("L"));
    director->getTouchDispatcher()->addTargetedDelegate(layer.get(), 0, true);
    director->getKeypadDispatcher()->addDelegate(layer.get());
    layer.reset();
    frames(1);  // drains the pool: the layer dies
    sendEveryInput();
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(LayerInputTest, SplashLikeLayerReplacesItsSceneFromTouchEnded) {
    // As a splash screen does: the end of a touch stops its touches and opens the next screen.
    struct SplashLayer : engine::Layer {
        // Claiming the touch is what makes its end arrive at touchEnded.
        bool touchBegan(engine::Touch*) override { return true; }
        void touchEnded(engine::Touch*) override {
            // Unregisters the layer while the dispatcher is still inside this layer's callback.
            setTouchEnabled(false);
            engine::Director::getInstance()->replaceScene(JournalScene::create("menu"));
            // Read after replaceScene to show that the request is only queued: the layer must stay
            // alive and running until its callback has returned.
            frametest::journal().push_back(isRunning() ? "splash:still running" : "splash:gone");
        }
    };
    auto* splash = engine::createAutoreleased<SplashLayer>();
    splash->setTouchEnabled(true);
    auto* scene = JournalScene::create("splash");
    scene->addChild(splash);
    director->runWithScene(scene);
    frames(1);
    takeJournal();
    director->getTouchDispatcher()->touchesBegan(1, Point(100, 100));
    director->getTouchDispatcher()->touchesEnded(1, Point(100, 100));
    EXPECT_EQ(takeJournal(), (Events{"splash:still running"}));
    frames(1);
    // The swap happens on this frame, and the old scene is fully cleaned up before the new one
    // enters.
    EXPECT_EQ(takeJournal(),
              (Events{"splash:exitStart", "splash:exit", "splash:cleanup", "menu:enter", "menu:enterDone"}));
    EXPECT_EQ(director->getTouchDispatcher()->delegateCount(), 0u);
}

// Quitter is called first and removes both itself and Counter. The dispatch in progress must then
// skip Counter, and the second dispatch finds nobody, which gives 1 and 0 calls.
TEST_F(LayerInputTest, AccelerometerDelegatesMayUnregisterDuringDispatch) {
    struct Quitter : engine::AccelerometerDelegate {
        engine::Accelerometer* accelerometer = nullptr;
        engine::AccelerometerDelegate* other = nullptr;
        int calls = 0;
        void didAccelerate(const engine::Acceleration&) override {
            ++calls;
            accelerometer->removeDelegate(this);
            accelerometer->removeDelegate(other);
        }
    };
    struct Counter : engine::AccelerometerDelegate {
        int calls = 0;
        void didAccelerate(const engine::Acceleration&) override { ++calls; }
    };
    engine::Accelerometer* accelerometer = director->getAccelerometer();
    // Both delegates live on the stack; the first dispatch unregisters them, so the accelerometer
    // keeps no pointer to them when the test ends.
    Quitter quitter;
    Counter counter;
    quitter.accelerometer = accelerometer;
    quitter.other = &counter;
    accelerometer->addDelegate(&quitter);
    accelerometer->addDelegate(&counter);
    accelerometer->dispatchAcceleration({});
    accelerometer->dispatchAcceleration({});
    EXPECT_EQ(quitter.calls, 1);
    EXPECT_EQ(counter.calls, 0);
    accelerometer->setAccelerometerInterval(0.1f);
    // A negative interval is refused and leaves the earlier 0.1 in place.
    accelerometer->setAccelerometerInterval(-1.0f);
    EXPECT_FLOAT_EQ(accelerometer->getAccelerometerInterval(), 0.1f);
}

}  // namespace
