// The kept game in a page: the origin's storage, under a key of the program's own.
#pragma once

#include <string>

#include "kept_store.h"

namespace pc {

// One entry of the origin's localStorage, which the browser replaces whole; one the browser
// refuses (full, or storage turned off) is a failed save, said with its reason.
class PageStore : public KeptStore {
public:
    explicit PageStore(std::string key) : key_(std::move(key)) {}
    bool load(std::string& text, std::string& why_not) override;
    bool save(const Pieces& text, std::string& reason) override;
    void forget() override;
    std::string set_aside() override;
    std::string where() const override { return key_; }  // the entry's key
    // Held by one page of the origin at a time (another tab of the game keeps nothing).
    bool claim() override;

private:
    std::string key_;
};

// The build of the page's program as the site's seal names it; empty when it does not.
std::string page_build();

}  // namespace pc
