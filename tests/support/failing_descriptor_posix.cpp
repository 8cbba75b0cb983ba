/*
 * Gets its failing writes from the device, not from the open mode.
 */
#include <fcntl.h>

#include "support/failing_descriptor.h"

namespace orlavin::testing {

int openFailingDescriptor() {
    return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
}

}  // namespace orlavin::testing
