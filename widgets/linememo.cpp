/*
 * Counts the line memo scopes alive on the current thread and, when the outermost ends, runs the
 * callbacks queued meanwhile.
 */
#include "widgets/linememo.h"

#include <vector>

namespace {
struct Scopes {
    int depth = 0;
    std::vector<std::function<void()>> forget;
};
thread_local Scopes scopes;
} // namespace

LineMemoScope::LineMemoScope()
{
    ++scopes.depth;
}

LineMemoScope::~LineMemoScope()
{
    if (--scopes.depth > 0) return;
    // Taken out of the shared list first, so that a callback queuing another cannot disturb this
    // loop.
    const std::vector<std::function<void()>> forget = std::move(scopes.forget);
    scopes.forget.clear();
    for (const std::function<void()> &f : forget) f();
}

bool lineMemosKeepAll()
{
    return scopes.depth > 0;
}

void forgetWhenLineMemoScopeEnds(std::function<void()> forget)
{
    scopes.forget.push_back(std::move(forget));
}
