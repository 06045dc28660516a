// The kept game: its text, the checks that it is this program's and whole, and when it is written.
#include "game_keeper.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "checkpoint_log.h"
#include "graphics.h"
#include "options.h"
#include "pc.h"
#include "script.h"

namespace pc {

namespace {

// Between presses a game in play is written this often by the wall clock, so that it comes back
// near the moment it was left, a countdown included (on the headless host, whose program time
// runs far faster, rarely).
constexpr std::chrono::seconds write_every{1};

std::chrono::steady_clock::time_point wall_now() { return std::chrono::steady_clock::now(); }

std::uint32_t sum_on(std::uint32_t sum, std::string_view text)
{
    return checksum_on(sum, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

const std::uint32_t no_sum = page_checksum(nullptr, 0);

std::string hex8(std::uint32_t n)
{
    char out[16];
    std::snprintf(out, sizeof out, "%08x", n);
    return out;
}

std::string pointer_now()
{
    int x = 0;
    int y = 0;
    mouse_position(x, y);
    return mouse_cursor_shown() ? std::to_string(x) + "," + std::to_string(y) : "-";
}

GameKeeper::Shown shown_now(std::uint64_t now_us)
{
    GameKeeper::Shown s;
    s.ms = (now_us + 500) / 1000;
    s.page = page_checksum(gfx::page_pixels(getvisualpage()), static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
    s.pointer = pointer_now();
    return s;
}

std::string shown_words(const GameKeeper::Shown& s)
{
    return std::to_string(s.ms) + " " + hex8(s.page) + " " + s.pointer;
}

std::string one_line(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// "# key value" lines before the script; false when a line the file must have is missing.
struct Header {
    std::string program, version, build, machine, epoch, holds, shown;
};

// The header is the comment lines that end the text, after the script's last line.
bool read_header(std::string_view text, Header& h)
{
    const struct {
        const char* key;
        std::string Header::*field;
    } keys[] = {{"program", &Header::program}, {"version", &Header::version}, {"build", &Header::build},
                {"machine", &Header::machine}, {"epoch", &Header::epoch},     {"holds", &Header::holds},
                {"shown", &Header::shown}};
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t before = end >= 2 ? text.rfind('\n', end - 2) : std::string_view::npos;
        const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        if (line.substr(0, 2) != "# ")
            break;
        for (const auto& k : keys) {
            const std::string key = std::string("# ") + k.key + " ";
            if (line.substr(0, key.size()) == key && (h.*k.field).empty())
                h.*k.field = std::string(line.substr(key.size()));
        }
        end = start;
    }
    return !h.program.empty() && !h.version.empty() && !h.build.empty() && !h.epoch.empty() && !h.shown.empty();
}

// "MS PAGE POINTER", as shown_words writes it.
bool read_shown(const std::string& words, GameKeeper::Shown& s)
{
    const std::size_t a = words.find(' ');
    const std::size_t b = a == std::string::npos ? a : words.find(' ', a + 1);
    if (b == std::string::npos || a == 0 || words.find_first_not_of("0123456789") != a || b - a - 1 != 8)
        return false;
    s.ms = std::strtoull(words.c_str(), nullptr, 10);
    s.page = static_cast<std::uint32_t>(std::strtoul(words.substr(a + 1, 8).c_str(), nullptr, 16));
    s.pointer = words.substr(b + 1);
    return !s.pointer.empty() && s.pointer.find(' ') == std::string::npos;
}

}  // namespace

GameKeeper::GameKeeper(Setup setup, ReplayingHost& host) : setup_(std::move(setup)), host_(host) {}

void GameKeeper::start(std::int64_t epoch)
{
    epoch_ = epoch;
    recorder_.keep_in_memory();
    summed_ = Summed{};
    in_play_ = false;
    holds_ = nullptr;
    call_ = Call{};
}

std::string GameKeeper::title() const
{
    return "# " + setup_.program + ": a game kept to go on with; changed, it is set aside\n";
}

// After the script, so that the sum of a long game's recording is carried on from write to write.
std::string GameKeeper::header(const Shown& shown) const
{
    std::string text = "# program " + setup_.program + "\n# version " ZANTOR_VERSION "\n# build " + setup_.build + "\n";
    text += "# machine " + setup_.machine + "\n# epoch " + std::to_string(epoch_) + "\n";
    return text + "# holds " + one_line(holds_ ? holds_() : "") + "\n# shown " + shown_words(shown) + "\n";
}

std::uint32_t GameKeeper::sum_to(std::size_t size)
{
    if (!summed_.started || size < summed_.size)
        summed_ = Summed{true, 0, sum_on(no_sum, title())};
    summed_.sum =
        sum_on(summed_.sum, std::string_view(recorder_.kept_text()).substr(summed_.size, size - summed_.size));
    summed_.size = size;
    return summed_.sum;
}

// A kept game of another program, build or machine, or one changed or cut short, is not played.
bool GameKeeper::read_kept(std::string& why_not)
{
    std::string text;
    if (!setup_.store->load(text, why_not))
        return false;
    std::size_t sum_at = text.rfind("# sum ");
    Header h;
    if (sum_at == std::string::npos ||
        text.compare(sum_at + 6, 9, hex8(sum_on(no_sum, std::string_view(text).substr(0, sum_at))) + "\n") != 0)
        why_not = "changed or cut short";
    else if (!read_header(std::string_view(text).substr(0, sum_at), h) || !read_shown(h.shown, kept_shown_))
        why_not = "no kept game";
    else if (h.program != setup_.program || h.version != ZANTOR_VERSION || h.build != setup_.build)
        why_not = "kept by another version of the program";
    else if (h.machine != setup_.machine)
        why_not = "kept on a machine set up otherwise";
    else {
        try {
            parse_script(text.substr(0, sum_at), 0);
        } catch (const ScriptError& e) {
            why_not = "line " + std::to_string(e.line) + ": " + e.message;
            return false;
        }
        kept_ = Restart{std::strtoll(h.epoch.c_str(), nullptr, 10), text.substr(0, sum_at)};
        kept_holds_ = h.holds;
        return true;
    }
    return false;
}

void GameKeeper::set_aside()
{
    const std::string aside = setup_.store->set_aside();
    if (!aside.empty())
        std::fprintf(stderr, "%s: the kept game could not be continued; it is now %s\n", setup_.program.c_str(),
                     quoted(aside).c_str());
}

KeptGame GameKeeper::on_offer()
{
    KeptGame kept;
    // A replay meets Play only as the game it replays met it, with nothing offered; a replay
    // back to the moment Play was chosen ends there, and Play is live again.
    if (!setup_.store || (host_.replaying() && !host_.at_replay_end()) || in_play_ || going_on_ ||
        !setup_.store->claim())
        return kept;
    at_play_ = Restart{
        epoch_, recorder_.kept_text() + ScriptRecorder::waits(recorder_.reached_ms(), (host_.now_us() + 500) / 1000)};
    if (told_unusable_) {
        kept.kind = KeptGame::unusable;
        return kept;
    }
    std::string why_not;
    if (read_kept(why_not)) {
        kept.kind = KeptGame::offered;
        kept.holds = kept_holds_;
        return kept;
    }
    if (why_not.empty())
        return kept;
    std::fprintf(stderr, "%s: kept game %s: %s\n", setup_.program.c_str(), quoted(setup_.store->where()).c_str(),
                 why_not.c_str());
    set_aside();
    kept.kind = KeptGame::unusable;
    return kept;
}

void GameKeeper::answer(bool go_on)
{
    if (go_on) {
        going_on_ = true;
        throw kept_;
    }
    if (!told_unusable_)
        setup_.store->forget();
    told_unusable_ = false;
    throw at_play_;
}

// A game that comes back showing other than it showed when it was written is no game to go on
// with: the player is told at Play, as for a file that cannot be read.
void GameKeeper::caught_up()
{
    if (!going_on_)
        return;
    going_on_ = false;
    const Shown now = shown_now(host_.now_us());
    if (now.ms == kept_shown_.ms && now.page == kept_shown_.page && now.pointer == kept_shown_.pointer) {
        pressed_ = true;
        return;
    }
    std::fprintf(stderr, "%s: the kept game came back showing %s, not %s\n", setup_.program.c_str(),
                 shown_words(now).c_str(), shown_words(kept_shown_).c_str());
    set_aside();
    told_unusable_ = true;
    throw at_play_;
}

void GameKeeper::at_call()
{
    const std::uint64_t now = host_.now_us();
    call_.seen = true;
    call_.size = recorder_.kept_text().size();
    call_.reached_ms = recorder_.reached_ms();
    call_.generation = gfx::visual_generation();
    call_.shown.ms = (now + 500) / 1000;
    call_.shown.pointer = pointer_now();
    if (in_play_ && (pressed_ || wall_now() >= written_at_ + write_every))
        write(call_.size, ScriptRecorder::waits(call_.reached_ms, call_.shown.ms), shown_now(now));
    pressed_ = false;
}

// What the window's close or a signal left is the last call's moment: the page is as the
// program drew it then, though the input of the wait it was in has come since.
void GameKeeper::finish()
{
    if (in_play_ && !host_.replaying() && call_.seen)
        write_last_call();
}

void GameKeeper::keep_now()
{
    if (in_play_ && !host_.replaying() && call_.seen && gfx::visual_generation() == call_.generation)
        write_last_call();
}

void GameKeeper::write_last_call()
{
    Shown shown = shown_now(host_.now_us());
    shown.ms = call_.shown.ms;
    shown.pointer = call_.shown.pointer;
    write(call_.size, ScriptRecorder::waits(call_.reached_ms, call_.shown.ms), shown);
}

// While another run of the program has the kept game (a second window), this one keeps nothing.
void GameKeeper::game_begins(std::string (*holds)())
{
    in_play_ = setup_.store && setup_.store->claim();
    holds_ = holds;
    pressed_ = true;
}

void GameKeeper::game_ends()
{
    const bool kept = in_play_;
    in_play_ = false;
    if (kept && !host_.replaying())
        setup_.store->forget();
}

void GameKeeper::key_fed(std::uint16_t code)
{
    recorder_.key_fed(code);
    if (next_)
        next_->key_fed(code);
    pressed_ = true;
}

void GameKeeper::pointer_fed(int x, int y)
{
    recorder_.pointer_fed(x, y);
    if (next_)
        next_->pointer_fed(x, y);
}

void GameKeeper::buttons_fed(int buttons)
{
    recorder_.buttons_fed(buttons);
    if (next_)
        next_->buttons_fed(buttons);
    pressed_ = true;
}

// Before anything the program drew since its input came is shown: a press it acts on is in the
// file first, so a choice made cannot be made again by ending the run.
void GameKeeper::write(std::size_t size, const std::string& waits, const Shown& shown)
{
    written_at_ = wall_now();
    const std::string head = title();
    const std::string tail = header(shown);
    const std::string sum = "# sum " + hex8(sum_on(sum_on(sum_to(size), waits), tail)) + "\n";
    const std::string_view script = std::string_view(recorder_.kept_text()).substr(0, size);
    std::string reason;
    if (setup_.store->save({head, script, waits, tail, sum}, reason))
        return;
    if (!write_failed_)
        std::fprintf(stderr, "%s: cannot keep the game in %s: %s\n", setup_.program.c_str(),
                     quoted(setup_.store->where()).c_str(), reason.c_str());
    write_failed_ = true;
}

}  // namespace pc
