/*
 * Stores a function and calls it on update(), with the target as argument in CallFuncN; an empty
 * function is skipped.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Ref.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    m_function = std::move(function);
    return true;
}

void CallFunc::update(float) {
    // The progress is ignored: each update() that arrives is one call.
    if (m_function)
        m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    m_function = std::move(function);
    return true;
}

void CallFuncN::update(float) {
    if (m_function)
        m_function(m_target);
}

}  // namespace engine
