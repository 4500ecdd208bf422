#pragma once
// The platform's part of ending the process at once (EndProcessNow): the
// program's own stdout and stderr flushed unless another thread holds them,
// then the end, with no exit handlers run.
namespace sedma {

[[noreturn]] void FlushStandardStreamsAndEnd(int status);

}  // namespace sedma
