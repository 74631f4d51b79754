/*
 * Starts from the member defaults of PageSetup and sets only the margins.
 */
#include "core/printing/page_setup.h"

namespace qv {

PageSetup StandardPageSetup(PageMargins margins) {
    PageSetup setup;
    setup.margins = margins;
    return setup;
}

}  // namespace qv
