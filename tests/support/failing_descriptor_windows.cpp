/*
 * Gets its failing writes from the open mode, not from the device.
 */
#include <fcntl.h>
#include <io.h>

#include "support/failing_descriptor.h"

namespace orlavin::testing {

int openFailingDescriptor() {
    return ::_open("NUL", _O_RDONLY | _O_BINARY);
}

}  // namespace orlavin::testing
