// The kept game's entry in the origin's storage, through the page's side in web_library.js.
#include "page_store.h"

#include <cstdlib>
#include <ctime>

// The page's side: each answers 0 when the browser refused, web_kept_failure saying why.
extern "C" {
char* web_kept_load(const char* key);  // malloc'd; null when nothing is kept or on failure
int web_kept_save(const char* key, const char* text, int length);
int web_kept_remove(const char* key);
int web_kept_move(const char* from, const char* to);
int web_kept_claim(const char* key);  // 0 while another page of the origin has it
char* web_kept_failure();             // malloc'd; null after a success
char* web_program_build();            // malloc'd
}

namespace pc {

namespace {

// A string the page's side allocated, taken and freed.
std::string taken(char* text)
{
    if (!text)
        return "";
    std::string s(text);
    std::free(text);
    return s;
}

}  // namespace

bool PageStore::load(std::string& text, std::string& why_not)
{
    char* kept = web_kept_load(key_.c_str());
    why_not = taken(web_kept_failure());
    if (!kept)
        return false;
    text = taken(kept);
    return true;
}

bool PageStore::save(const Pieces& pieces, std::string& reason)
{
    std::size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    std::string text;
    text.reserve(size);
    for (std::string_view piece : pieces)
        text += piece;
    if (web_kept_save(key_.c_str(), text.data(), static_cast<int>(text.size())))
        return true;
    reason = taken(web_kept_failure());
    return false;
}

void PageStore::forget() { web_kept_remove(key_.c_str()); }

std::string PageStore::set_aside()
{
    const std::string aside = key_ + ".set-aside-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    return web_kept_move(key_.c_str(), aside.c_str()) ? aside : "";
}

bool PageStore::claim() { return web_kept_claim(key_.c_str()) != 0; }

std::string page_build() { return taken(web_program_build()); }

}  // namespace pc
