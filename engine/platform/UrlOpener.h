#pragma once
// Opens a link outside the game (a browser page, a mail draft). Only web and mail
// links are opened: a link may come from remote data, and other schemes (files,
// custom handlers) could make the desktop do anything.
//
//   UrlOpener::Of(world).Open("mailto:support@example.com");
//
// A world without an installed opener gets one that only logs the link, so headless
// runs and tests never leave the process. The desktop app installs SystemUrlOpener.

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class World;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    static UrlOpener& Of(World& world);
    static void Install(World& world, std::unique_ptr<UrlOpener> opener);

    // True for http, https and mailto links without control characters.
    static bool IsAllowed(std::string_view url);

    // Opens an allowed link; anything else logs one error and is dropped. False
    // when the link was not handed on.
    bool Open(std::string_view url);
    // The last link handed on (empty before the first).
    const std::string& LastOpened() const { return m_lastOpened; }

protected:
    virtual bool Launch(const std::string& url) = 0;

private:
    std::string m_lastOpened;
};

// Hands links to the desktop's "xdg-open" (by argv, never through a shell).
class SystemUrlOpener final : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

}  // namespace Engine
