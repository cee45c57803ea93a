// The writable path under which the cache lives: a per-user default, and no
// empty path (which would mean the root folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "WebImageFixture.h"
#include "engine/base/FileUtils.h"
#include "host/EntryPoints.h"
#include "webimage/WebCacheUtils.h"

namespace webimage_test {
namespace {

// Sets or clears an environment variable for the test's lifetime.
class ScopedEnvironment {
public:
    // A null `value` clears the variable. The old value is copied into a string because setenv may
    // invalidate the pointer from getenv.
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty optional means the variable was unset, which differs from set but empty, so it is
    // removed again instead of set to "".
    ~ScopedEnvironment() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Not copied: the caller's text must outlive this object, as the literals used here do.
    const char* _name;
    std::optional<std::string> _old;
};

// A trailing slash is not doubled, and an empty or relative XDG_CACHE_HOME falls back to HOME.
TEST(WritablePathDefault, IsTheUsersOwnCacheFolder) {
    const struct {
        const char* cacheHome;
        const char* home;
        const char* path;
    } cases[] = {
        {"/var/cache/u7", "/home/u7", "/var/cache/u7/battle/"},
        {"/var/cache/u7/", "/home/u7", "/var/cache/u7/battle/"},
        {nullptr, "/home/u7", "/home/u7/.cache/battle/"},
        {"relative/cache", "/home/u7", "/home/u7/.cache/battle/"},  // only an absolute folder counts
        {"", "/home/u7/", "/home/u7/.cache/battle/"},
    };
    for (const auto& c : cases) {
        // Both guards end with each pass, so every case starts from the original environment.
        ScopedEnvironment cacheHome("XDG_CACHE_HOME", c.cacheHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(engine::FileUtils::defaultWritablePath(), c.path) << (c.cacheHome ? c.cacheHome : "(unset)");
    }
    ScopedEnvironment cacheHome("XDG_CACHE_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    const std::string fromPasswd = engine::FileUtils::defaultWritablePath();
    // With both variables unset the result depends on the account running the test, so only its
    // form is checked.
    EXPECT_TRUE(fromPasswd.empty() || (fromPasswd.starts_with("/") && fromPasswd.ends_with("/.cache/battle/")))
        << fromPasswd;
}

class WritablePathTest : public WebImageTest {};

TEST_F(WritablePathTest, AnEmptyPathIsRefusedAndTheCurrentOneKept) {
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string writable = files.getWritablePath();
    EXPECT_FALSE(files.setWritablePath(""));
    // The host's entry point must refuse as well, which shows only in the path staying unchanged.
    nativeSetWritablePath("");
    EXPECT_EQ(files.getWritablePath(), writable);
    // The writable path ends in a slash, and the URL's host plays no part in the cache path.
    EXPECT_EQ(WebCacheUtils::sharedFileUtils().cachePathForURL("http://img.example/a.png"), writable + "files/a.png");
}

}  // namespace
}  // namespace webimage_test
