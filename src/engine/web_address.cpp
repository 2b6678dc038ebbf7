/*
 * Checks the form of a web address and makes a copy of any string fit for a log line; both rest on
 * one byte test, which takes 0x21 to 0x7e, so space and DEL fail too.
 */
#include "engine/web_address.hpp"

#include <algorithm>
#include <cctype>

#include "engine/text.hpp"

namespace sky {

namespace {

bool printable(unsigned char c) { return c > 0x20 && c < 0x7f; }

bool startsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool cleanWebAddress(std::string_view url) {
    std::size_t host;
    if (startsWithNoCase(url, "https://")) host = 8;
    else if (startsWithNoCase(url, "http://")) host = 7;
    else return false;
    if (url.size() == host || url[host] == '/') return false;
    return std::all_of(url.begin(), url.end(), [](char c) { return printable(static_cast<unsigned char>(c)); });
}

std::string printableAddress(std::string_view url) {
    std::string out(url.substr(0, std::min<std::size_t>(url.size(), 200)));
    for (char& c : out)
        if (!printable(static_cast<unsigned char>(c))) c = '?';
    return url.size() > 200 ? out + "... (" + std::to_string(url.size()) + " bytes)" : out;
}

}  // namespace sky
