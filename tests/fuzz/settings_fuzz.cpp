// Fuzz target: any settings text is read without a crash, each complaint short and printable,
// and what is written of the settings it gave reads back as the same, without a complaint.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings.h"

namespace {

bool same(const pc::Settings& a, const pc::Settings& b) { return pc::settings_text(a) == pc::settings_text(b); }

void check_complaint(const pc::SettingsProblem& p)
{
    if (p.message.size() > 400 || p.line < 1)
        std::abort();
    for (char ch : p.message)
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) >= 127)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pc::Settings read;
    std::vector<pc::SettingsProblem> problems;
    pc::parse_settings(std::string(reinterpret_cast<const char*>(data), size), read, problems);
    for (const pc::SettingsProblem& p : problems)
        check_complaint(p);
    pc::Settings back;
    std::vector<pc::SettingsProblem> none;
    pc::parse_settings(pc::settings_text(read), back, none);
    if (!none.empty() || !same(read, back))
        std::abort();
    return 0;
}
