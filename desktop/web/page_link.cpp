#include "desktop/web/page_link.h"

#include <emscripten.h>

// Each calls the page's handler of that name, if the page has one.
EM_JS(void, crustling_page_ready, (), {
    if (Module.crustlingPage) Module.crustlingPage.ready();
});
EM_JS(void, crustling_page_ended, (int code), {
    if (Module.crustlingPage) Module.crustlingPage.ended(code);
});
EM_JS(void, crustling_page_work, (double ms), {
    if (Module.crustlingPage) Module.crustlingPage.work(ms);
});
EM_JS(void, crustling_page_save, (), {
    if (Module.crustlingPage) Module.crustlingPage.save();
});

namespace desk::page {

void ready() {
    crustling_page_ready();
}

void ended(int code) {
    crustling_page_ended(code);
}

void frameWork(double ms) {
    crustling_page_work(ms);
}

void saveFolder() {
    crustling_page_save();
}

}  // namespace desk::page
