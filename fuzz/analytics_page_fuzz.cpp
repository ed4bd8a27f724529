// Analytics page file bytes -> the page's events (an array of event tables, or a
// damaged page with a reason) -> written back as the worker writes pages -> read
// again: the same page, so a page that is read and re-sent never changes on the way.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "services/analytics/AnalyticPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const ZBAnalytics::PageContents page = ZBAnalytics::DecodePage(FuzzSupport::AsText(data, size));
    FuzzSupport::Expect(page.events.has_value() != !page.error.empty(), "a page is either read or has a reason",
                        page.error);
    if (!page.events) return 0;
    const std::string text = ZBAnalytics::EncodePage(*page.events);
    const ZBAnalytics::PageContents back = ZBAnalytics::DecodePage(text);
    FuzzSupport::Expect(back.events.has_value(), "the reader refuses a page the writer wrote", text.substr(0, 200));
    FuzzSupport::Expect(ZBAnalytics::EncodePage(*back.events) == text, "a page changed on a write and read",
                        text.substr(0, 200));
    return 0;
}
