// Reads input scripts into timed commands and plays them into the keyboard queue and the mouse.
#include "script.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "checkpoint_log.h"
#include "graphics.h"
#include "host.h"
#include "keyboard.h"
#include "pc.h"
#include "script_recorder.h"

namespace pc {

// ---- key names ----

static bool same_ignoring_case(const std::string& a, const char* b)
{
    // Equal lengths are settled first, so the loop cannot read past the end of b.
    if (a.size() != std::strlen(b))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Takes 0x and one to four hex digits, so the value always fits 16 bits: 0x1e61 gives 0x1E61. On
// failure code is left as it was.
static bool hex_code(const std::string& name, std::uint16_t& code)
{
    if (name.size() < 3 || name.size() > 6 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X'))
        return false;
    unsigned value = 0;
    for (std::size_t i = 2; i < name.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
        char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        // Digits come before letters in ASCII, so one comparison tells them apart; the letters are
        // lower case by now.
        value = value * 16 + static_cast<unsigned>(ch <= '9' ? ch - '0' : ch - 'a' + 10);
    }
    if (value == 0)  // the queue's "no key"
        return false;
    code = static_cast<std::uint16_t>(value);
    return true;
}

// A single character is always the key that types it, so '5' is the digit key. Longer words are
// looked up by name without regard to case, and only then read as a hex code.
bool key_code(const std::string& name, std::uint16_t& code)
{
    if (name.size() == 1)
        return key::typed_code(name[0], code);
    for (int i = 0; i < key::named_key_count; ++i) {
        const key::NamedKey& key = key::named_keys[i];
        // Entries without a name are passed over.
        if (key.name && same_ignoring_case(name, key.name)) {
            code = key.code;
            return true;
        }
    }
    return hex_code(name, code);
}

// ---- parsing ----

static bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

// Carriage returns count as blanks, so files with CRLF line ends read like others. Text of blanks
// alone gives an empty string.
static std::string trim(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_blank(text[first]))
        ++first;
    while (last > first && is_blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A `#` that starts the line or follows a blank begins a comment; `a#b` stays text.
static std::string strip_comment(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && (i == 0 || is_blank(text[i - 1])))
            return text.substr(0, i);
    }
    return text;
}

// One line on its way to commands: its words, and the clock the commands are timed on.
struct LineParse {
    int line;
    std::vector<std::string> words;
    // Refers to the clock in parse_script, so what a wait or click adds here also delays the lines
    // that follow.
    std::uint64_t& now_us;
    std::vector<ScriptCommand>& out;
};

// Being noreturn lets callers such as parse_button end in a failure without a return value.
[[noreturn]] static void fail(const LineParse& p, const std::string& message) { throw ScriptError{p.line, message}; }

// The counts include the command word itself, so 'wait MS' needs exactly 2.
static void want_words(const LineParse& p, std::size_t least, std::size_t most, const char* usage)
{
    if (p.words.size() < least || p.words.size() > most)
        fail(p, std::string("expected '") + usage + "'");
}

// Takes plain digits only, with no sign. Twelve digits at most keep the sum far from overflowing
// 64 bits. The value may have been changed even when the result is false.
static bool parse_number(const std::string& word, std::uint64_t limit, std::uint64_t& value)
{
    if (word.empty() || word.size() > 12)
        return false;
    value = 0;
    for (char ch : word) {
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            return false;
        value = value * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    return value <= limit;
}

static void emit(LineParse& p, ScriptCommand::Kind kind, int a, int b = 0, const std::string& file = {})
{
    p.out.push_back(ScriptCommand{kind, p.now_us, a, b, file, p.line});
}

// A missing word means left. The results are bits, 1 for left and 2 for right, so that the player
// can hold both at once.
static int parse_button(const LineParse& p, std::size_t index)
{
    if (p.words.size() <= index || p.words[index] == "left")
        return 1;
    if (p.words[index] == "right")
        return 2;
    fail(p, "unknown button '" + p.words[index] + "' (left or right)");
}

static void parse_point(LineParse& p, const char* usage)
{
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    if (!parse_number(p.words[1], 639, x) || !parse_number(p.words[2], 349, y))
        fail(p, std::string("expected '") + usage + "' with X in 0..639 and Y in 0..349");
    emit(p, ScriptCommand::Move, static_cast<int>(x), static_cast<int>(y));
}

static void parse_wait(LineParse& p)
{
    want_words(p, 2, 2, "wait MS");
    std::uint64_t ms = 0;
    if (!parse_number(p.words[1], longest_wait_ms, ms))
        fail(p, "expected 'wait MS' with MS a whole number of milliseconds");
    // Emitted before the clock moves, so the command carries the wait's start: 'wait 60' at 0 is
    // stored at 0 with a of 60, and the next line is timed at 60000.
    emit(p, ScriptCommand::Wait, static_cast<int>(ms));
    p.now_us += ms * 1000;
}

static void parse_key(LineParse& p)
{
    want_words(p, 2, 2, "key NAME");
    std::uint16_t code = 0;
    if (!key_code(p.words[1], code))
        fail(p, "unknown key '" + p.words[1] + "'");
    emit(p, ScriptCommand::Key, code);
}

static void parse_type(LineParse& p, const std::string& text)
{
    if (text.empty())
        fail(p, "expected 'type TEXT'");
    // The whole text is checked now, with a line number to report. The player and one_change_each
    // rely on this and ignore typed_code's result.
    for (char ch : text) {
        std::uint16_t code = 0;
        if (!key::typed_code(ch, code))
            fail(p, std::string("cannot type '") + ch + "'");
    }
    emit(p, ScriptCommand::Type, 0, 0, text);
}

static void parse_button_change(LineParse& p, ScriptCommand::Kind kind, const char* usage)
{
    want_words(p, 1, 2, usage);
    emit(p, kind, parse_button(p, 1));
}

static void parse_click(LineParse& p)
{
    want_words(p, 3, 4, "click X Y [left|right]");
    parse_point(p, "click X Y [left|right]");
    // parse_point has just added a Move with the checked coordinates; it is turned into the Click
    // in place.
    ScriptCommand& click = p.out.back();
    click.kind = ScriptCommand::Click;
    click.button = parse_button(p, 3);
    // The next line is timed at the release, so a click is over before a later command of the same
    // script acts.
    p.now_us += click_hold_us;
}

// Words between white space as the C locale has it, without a stream: the page's build keeps
// its size without the streams' locale machinery.
static std::vector<std::string> split_words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The text after the command word, with its surrounding blanks removed.
static std::string rest_after_command(const std::string& text)
{
    // Only the outer blanks go: 'type  a  b' types 'a  b' with both inner spaces, which rejoining
    // split words would lose.
    std::string body = trim(text);
    std::size_t i = 0;
    while (i < body.size() && !is_blank(body[i]))
        ++i;
    return trim(body.substr(i));
}

// Needs at least one word, which parse_script checks. The text must already be free of its
// comment, since type and shot take the rest of it whole.
static void parse_line(LineParse& p, const std::string& text)
{
    const std::string& command = p.words[0];
    if (command == "wait")
        parse_wait(p);
    else if (command == "key")
        parse_key(p);
    else if (command == "type")
        parse_type(p, rest_after_command(text));
    else if (command == "move") {
        want_words(p, 3, 3, "move X Y");
        parse_point(p, "move X Y");
    } else if (command == "press")
        parse_button_change(p, ScriptCommand::Press, "press [left|right]");
    else if (command == "release")
        parse_button_change(p, ScriptCommand::Release, "release [left|right]");
    else if (command == "click")
        parse_click(p);
    else if (command == "shot") {
        // The name is the whole rest of the line, so it may contain spaces.
        std::string file = rest_after_command(text);
        if (file.empty())
            fail(p, "expected 'shot FILE'");
        // C file functions end a name at its first NUL, so the picture would go to a different
        // file from the one named.
        if (file.find('\0') != std::string::npos)
            fail(p, "a file name cannot hold a NUL byte");
        emit(p, ScriptCommand::Shot, 0, 0, file);
    } else
        fail(p, "unknown command '" + command + "'");
}

// `key #` names the key itself, so the comment rule looks only past the key's name.
static std::string without_comment(const std::string& raw)
{
    std::vector<std::string> words = split_words(raw);
    if (words.size() >= 2 && words[0] == "key" && words[1][0] == '#') {
        std::size_t at = raw.find('#');
        // For 'key # # note' the first # is kept as the key and the second, following a blank,
        // starts the comment, leaving the key name alone.
        return raw.substr(0, at + 1) + strip_comment(raw.substr(at + 1));
    }
    return strip_comment(raw);
}

// Editors on some systems open a UTF-8 file with a byte-order mark; it is no part of the first line.
static std::size_t after_byte_order_mark(const std::string& text)
{
    static const char mark[] = "\xEF\xBB\xBF";
    // compare takes what there is when the text is shorter than three bytes, so an empty script is
    // no special case.
    return text.compare(0, 3, mark) == 0 ? 3 : 0;
}

// Times begin at start_us and only waits and clicks advance them, so the result is in time order.
// The first bad line throws, and nothing of the script is returned.
std::vector<ScriptCommand> parse_script(const std::string& text, std::uint64_t start_us)
{
    std::vector<ScriptCommand> commands;
    std::uint64_t now_us = start_us;
    int line = 0;
    // Line by line over the text itself: a long script is not copied.
    for (std::size_t at = after_byte_order_mark(text); at < text.size();) {
        // A last line without a newline ends at the end of the text; at then moves past the size
        // and the loop stops.
        std::size_t end = std::min(text.find('\n', at), text.size());
        std::string raw = text.substr(at, end - at);
        at = end + 1;
        // Blank and comment lines are counted too, so an error names the line as an editor shows
        // it.
        ++line;
        std::string body = without_comment(raw);
        LineParse p{line, split_words(body), now_us, commands};
        if (!p.words.empty())
            parse_line(p, body);
    }
    commands.shrink_to_fit();
    return commands;
}

// A text of three characters becomes three keys at one time, and a click becomes a move, a press
// and a later release. Parsed commands stay in time order, since the line after a click is timed
// no earlier than its release.
std::vector<ScriptCommand> one_change_each(const std::vector<ScriptCommand>& commands)
{
    std::vector<ScriptCommand> out;
    for (const ScriptCommand& c : commands) {
        if (c.kind == ScriptCommand::Type) {
            for (char ch : c.file) {
                std::uint16_t code = 0;
                key::typed_code(ch, code);
                out.push_back(ScriptCommand{ScriptCommand::Key, c.at_us, code, 0, {}, c.line});
            }
        } else if (c.kind == ScriptCommand::Click) {
            out.push_back(ScriptCommand{ScriptCommand::Move, c.at_us, c.a, c.b, {}, c.line});
            out.push_back(ScriptCommand{ScriptCommand::Press, c.at_us, c.button, 0, {}, c.line});
            out.push_back(ScriptCommand{ScriptCommand::Release, c.at_us + click_hold_us, c.button, 0, {}, c.line});
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// ---- playing ----

static std::uint64_t ends_at(const ScriptCommand& c)
{
    if (c.kind == ScriptCommand::Wait)
        return c.at_us + static_cast<std::uint64_t>(c.a) * 1000;
    return c.at_us + (c.kind == ScriptCommand::Click ? click_hold_us : 0);
}

void ScriptPlayer::append(std::vector<ScriptCommand> commands)
{
    // Done before the vector is moved from. The largest end is kept, so a trailing wait counts
    // although it does nothing when played.
    for (const ScriptCommand& c : commands)
        end_us_ = std::max(end_us_, ends_at(c));
    // A whole script is taken as it is, without a second copy of it.
    if (commands_.empty()) {
        commands_ = std::move(commands);
        return;
    }
    // Added at the end even after earlier commands have been played: those stay in the list, and
    // next_ marks where playing goes on.
    commands_.insert(commands_.end(), std::make_move_iterator(commands.begin()),
                     std::make_move_iterator(commands.end()));
}

void ScriptPlayer::release_click()
{
    // never stands for no click being held, and used_up waits for it. Only the click's own button
    // is let go, so one held by a press command stays down.
    release_at_ = never;
    buttons_ &= ~release_button_;
    set_mouse_buttons(buttons_);
}

// write_shot may be null, and then a shot is noted but no picture is written.
void ScriptPlayer::apply(const ScriptCommand& c, bool (*write_shot)(const std::string& file))
{
    switch (c.kind) {
    case ScriptCommand::Wait: break;
    case ScriptCommand::Key: push_key(static_cast<std::uint16_t>(c.a)); break;
    case ScriptCommand::Move: set_mouse_position(c.a, c.b); break;
    case ScriptCommand::Press:
        buttons_ |= c.a;
        set_mouse_buttons(buttons_);
        break;
    case ScriptCommand::Release:
        buttons_ &= ~c.a;
        set_mouse_buttons(buttons_);
        break;
    case ScriptCommand::Type:
        for (char ch : c.file) {
            std::uint16_t code = 0;
            key::typed_code(ch, code);
            push_key(code);
        }
        break;
    case ScriptCommand::Click:
        set_mouse_position(c.a, c.b);
        buttons_ |= c.button;
        set_mouse_buttons(buttons_);
        // Counted from the command's own time and not from the clock, so a long sleep over the
        // click does not lengthen it.
        release_at_ = c.at_us + click_hold_us;
        release_button_ = c.button;
        break;
    case ScriptCommand::Shot:
        // The recorder and the checkpoint log are told before the picture is written, so a failed
        // write does not keep the shot out of them.
        if (recorder_)
            recorder_->note_shot(c.at_us, c.file);
        if (checkpoints_) {
            int x = 0;
            int y = 0;
            mouse_position(x, y);
            checkpoints_->note(c, gfx::page_pixels(getvisualpage()),
                               static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, mouse_cursor_shown(), x, y);
        }
        // Only the first failure is kept until it is taken. An empty failed_shot_ means no
        // failure, so an empty name needs words in its place.
        if (write_shot && !write_shot(c.file) && failed_shot_.empty())
            failed_shot_ = c.file.empty() ? std::string("(empty)") : c.file;
        break;
    }
}

// Applies what is due up to and including now_us and returns the number of changes made. A text
// counts once for each character; a click counts 2 here for its move and press, and its release 1
// more when that comes.
int ScriptPlayer::play_until(std::uint64_t now_us, bool (*write_shot)(const std::string& file))
{
    int applied = 0;
    for (;;) {
        // With no command left this is never, so the check below returns once no release is due.
        std::uint64_t command_at = next_ < commands_.size() ? commands_[next_].at_us : never;
        // A click's release comes before what follows it at the same moment, as its own line would.
        if (release_at_ <= now_us && release_at_ <= command_at) {
            release_click();
            ++applied;
            continue;
        }
        if (command_at > now_us)
            return applied;
        // Step past the command first: a shot that fails or a key handler that throws must not replay it.
        const ScriptCommand& c = commands_[next_++];
        apply(c, write_shot);
        applied += c.kind == ScriptCommand::Type ? static_cast<int>(c.file.size())
            : c.kind == ScriptCommand::Click     ? 2
                                                 : 1;
    }
}

bool ScriptPlayer::take_failed_shot(std::string& file)
{
    if (failed_shot_.empty())
        return false;
    file = failed_shot_;
    // Cleared on taking, so that one failure is reported once and a later one can be stored.
    failed_shot_.clear();
    return true;
}

bool ScriptPlayer::used_up(std::uint64_t now_us) const
{
    // All three are needed: the last command may have been played while its click is still held,
    // or while a closing wait is still running.
    return next_ >= commands_.size() && release_at_ == never && now_us >= end_us_;
}

bool ScriptPlayer::empty() const { return commands_.empty(); }

std::uint64_t ScriptPlayer::end_us() const { return end_us_; }

// The earlier of a pending release and the next command, or never when there is neither.
std::uint64_t ScriptPlayer::next_at_us() const
{
    return std::min(release_at_, next_ < commands_.size() ? commands_[next_].at_us : never);
}

void ScriptPlayer::shift_rest(std::int64_t us)
{
    auto shifted = [us](std::uint64_t at) {
        // A time that would fall below 0 becomes 0. Otherwise the unsigned sum wraps to the right
        // result: 5000 with a shift of -3000 gives 2000, while 2000 with the same shift gives 0.
        return us < 0 && at < static_cast<std::uint64_t>(-us) ? 0 : at + static_cast<std::uint64_t>(us);
    };
    // Commands already played keep their times; only those from next_ on still matter.
    for (std::size_t i = next_; i < commands_.size(); ++i)
        commands_[i].at_us = shifted(commands_[i].at_us);
    // Shifting never would turn it into a real time, and a release would come with no click held.
    if (release_at_ != never)
        release_at_ = shifted(release_at_);
    // Moves along with the commands, so a closing wait keeps the length it has left.
    end_us_ = shifted(end_us_);
}

}  // namespace pc
