/*
 * Ties a layer's input registrations to its time on the stage. The flags hold what is wanted and
 * the dispatchers what is active: setters reach a dispatcher only while the layer runs, and
 * onEnter() registers whatever the flags ask for. Leaving clears the registrations but not the
 * flags, so a layer that enters again gets its inputs back.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

bool Layer::init() {
    if (!Node::init())
        return false;
    fillDesignArea(*this);
    return true;
}

// hasInstance() is asked first because a layer can outlive the director, which unregisterAll()
// needs.
Layer::~Layer() {
    // A layer released without leaving the stage must not stay behind in a dispatcher.
    if (Director::hasInstance())
        unregisterAll();
}

// Reads priority and swallowing at the moment of registering, so values set earlier take effect
// here. Removal always goes through the director's dispatchers, so an override that registers
// elsewhere must also undo that itself.
void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, m_touchSwallow);
}

void Layer::setTouchEnabled(bool enabled) {
    // An unchanged flag returns early, which keeps a running layer from being registered twice.
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    }
}

void Layer::setTouchPriority(int priority) {
    // Stored in any case; a layer not yet registered hands it over on entering.
    m_touchPriority = priority;
    if (m_touchEnabled && isRunning())
        Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setTouchSwallow(bool swallow) {
    m_touchSwallow = swallow;
    if (m_touchEnabled && isRunning()) {
        Director::getInstance()->getTouchDispatcher()->setSwallowsTouches(swallow, this);
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!isRunning())
        return;
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        keypad->addDelegate(this);
    } else {
        keypad->removeDelegate(this);
    }
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (m_accelerometerEnabled == enabled)
        return;
    m_accelerometerEnabled = enabled;
    if (!isRunning())
        return;
    Accelerometer* accelerometer = Director::getInstance()->getAccelerometer();
    if (enabled) {
        accelerometer->addDelegate(this);
    } else {
        accelerometer->removeDelegate(this);
    }
}

bool Layer::touchBegan(Touch* touch) {
    (void)touch;
    return false;
}

// A subclass that overrides this must call it, or its enabled inputs are not registered.
void Layer::onEnter() {
    Director* director = Director::getInstance();
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    if (m_keypadEnabled)
        director->getKeypadDispatcher()->addDelegate(this);
    if (m_accelerometerEnabled)
        director->getAccelerometer()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // Also drops registrations made straight with a dispatcher: a layer off the stage takes no input.
    unregisterAll();
    Node::onExit();
}

// Does not look at the flags, and runs again in the destructor after onExit(), so the dispatchers
// must accept the removal of a delegate they do not hold.
void Layer::unregisterAll() {
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->removeDelegate(this);
    director->getKeypadDispatcher()->removeDelegate(this);
    director->getAccelerometer()->removeDelegate(this);
}

}  // namespace engine
