#pragma once

// The coroutine names under std on every library the game builds with. The web build's library
// has them only in std::experimental, where its compiler also looks for the promise traits, so
// those stay there and the names code spells are brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using experimental::coroutine_handle;
using experimental::noop_coroutine;
using experimental::noop_coroutine_handle;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#endif
