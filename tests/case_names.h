// Names of parameterised test cases: identifiers that say what a case is, the same on every run.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace case_names {

// Letters and digits are kept; every other run of characters becomes one underscore, none at
// either end, so a sentence or a script line gives a name gtest, ctest -R and grep all take.
inline std::string identifier(std::string_view text)
{
    std::string out;
    bool gap = false;
    for (unsigned char c : text) {
        bool kept = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !out.empty())
            out += '_';
        gap = false;
        out += static_cast<char>(c);
    }
    return out.empty() ? std::string("empty") : out;
}

// Text whose every character matters (a script line, a key's name) spelled out: runs of letters and
// digits kept, blanks between words dropped, each other character named, so "key #" reads key_hash
// and "wait 10\r" wait_10_cr.
inline std::string spelled(std::string_view text)
{
    static const char* const marks[] = {
        "bang",     "quote", "hash",       "dollar",    "percent",  "and", "apostrophe", "lparen",
        "rparen",   "star",  "plus",       "comma",     "minus",    "dot", "slash",      "colon",
        "semi",     "less",  "equal",      "more",      "question", "at",  "lbracket",   "backslash",
        "rbracket", "caret", "underscore", "backquote", "lbrace",   "bar", "rbrace",     "tilde"};
    std::string out;
    bool word = false;
    auto add = [&out](const std::string& token) { out += (out.empty() ? "" : "_") + token; };
    for (unsigned char c : text) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (alnum) {
            if (!word)
                add("");
            out += static_cast<char>(c);
        } else if (c == ' ') {
        } else if (c == '\t') {
            add("tab");
        } else if (c == '\r') {
            add("cr");
        } else if (c == '\n') {
            add("lf");
        } else if (c > ' ' && c < 0x7f) {
            static const std::string_view punctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
            add(marks[punctuation.find(static_cast<char>(c))]);
        } else {
            static const char digits[] = "0123456789abcdef";
            add(std::string("x") + digits[c / 16] + digits[c % 16]);
        }
        word = alnum;
    }
    return out.empty() ? std::string("empty") : out;
}

// A number as part of a name: a minus cannot stand in one, so -5 reads m5.
inline std::string number(long long value) { return value < 0 ? "m" + std::to_string(-value) : std::to_string(value); }

// Numbers as part of a name, joined by underscores: {84, 120} reads 84_120.
inline std::string numbers(std::initializer_list<long long> values)
{
    std::string out;
    for (long long v : values)
        out += (out.empty() ? "" : "_") + number(v);
    return out;
}

// A key or colour code in hex, as the tables write them.
inline std::string hex(unsigned long long value)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + out;
}

// The generator for a table whose rows carry their own name: the field's text as an identifier.
template <auto Field> struct ByField {
    template <class Param> std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        return identifier(info.param.*Field);
    }
};

}  // namespace case_names
