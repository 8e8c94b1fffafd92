#pragma once

namespace font {

// The calling thread's own `T` for the caller that `Tag` names, kept from call to call. Out of
// line, so that the caller holds its address: a function-local thread_local is looked up again
// at each use that follows a call.
template <typename T, typename Tag>
[[gnu::noinline]] T& thread_scratch() {
  thread_local T value;
  return value;
}

}  // namespace font
