// Analytics page file bytes -> the page's events (an array of event tables, or a
// damaged page with a reason) -> written back as the worker writes pages -> read
// again. Like every JSON text of the game, a page keeps numbers to 15 significant
// digits, and a number written with a point reads back as a float: the first write
// may round, but from the second on a page that is read and re-sent never changes.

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
    std::string text = ZBAnalytics::EncodePage(*page.events);
    for (int pass = 0; pass < 2; ++pass) {
        const ZBAnalytics::PageContents back = ZBAnalytics::DecodePage(text);
        FuzzSupport::Expect(back.events.has_value(), "the reader refuses a page the writer wrote", text.substr(0, 200));
        std::string again = ZBAnalytics::EncodePage(*back.events);
        if (pass == 1) {
            FuzzSupport::Expect(again == text, "a page changed on a write and read", text.substr(0, 200));
        }
        text = std::move(again);
    }
    return 0;
}
