// Whatever a client sends to the sandbox once it has signed in: HTTP requests and hub messages, as the lines of the
// input. Whatever it is, the server stays up and answers in its protocol.

#include "tests/sandbox/SandboxDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvaris::fuzzing::SandboxDriver driver;
    driver.SignIn();
    driver.Play(tolvaris::fuzzing::LinesOf(data, size));
    return 0;
}
