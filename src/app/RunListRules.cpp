/*
 * 3 remembered with 2 lines left gives 1; -1 remembered stays -1.
 */
#include "app/RunListRules.h"

namespace velmarine::app {

int selectionAfterRefresh(int remembered, int count)
{
    if (remembered < count) {
        return remembered < 0 ? -1 : remembered;
    }
    return count - 1;
}

}  // namespace velmarine::app
