#include "platform/platform.h"

#include <csignal>

namespace Platform {

void SurviveFileSizeLimit()
{
    // Ignored, the signal of a write past the limit turns into the write's error. An ignored signal
    // stays ignored across exec.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace Platform
