// Operators on JSON documents: first on the parsed tree (wrong types, odd numbers, names,
// components, clones), then on the text (truncation, numbers JSON cannot hold, bytes that are
// not UTF-8, nesting deeper than any author would go).
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "mutate.hpp"

namespace fuzz {

namespace {

using Json = nlohmann::json;

// A place in the document, with enough about its parent to erase it or add siblings. The pointers
// hold only until the tree changes shape, so treeOp collects them afresh on every call.
struct Slot {
    Json* parent = nullptr;  // null for the root
    std::string key;         // in an object
    std::size_t index = 0;   // in an array
    Json* node = nullptr;
};

void collect(Json& root, std::vector<Slot>& out) {
    // Walks with a stack of its own, so depth costs heap and not call stack. {"a":[1]} gives three
    // slots: the root with no parent, the array under key a, and the number with an empty key and
    // index 0.
    std::vector<Slot> stack{{nullptr, "", 0, &root}};
    while (!stack.empty()) {
        Slot s = stack.back();
        stack.pop_back();
        out.push_back(s);
        if (s.node->is_object())
            for (auto it = s.node->begin(); it != s.node->end(); ++it) stack.push_back({s.node, it.key(), 0, &*it});
        else if (s.node->is_array())
            for (std::size_t i = 0; i < s.node->size(); ++i) stack.push_back({s.node, "", i, &(*s.node)[i]});
    }
}

Json oddNumber(Rng& rng) {
    static const std::vector<double> doubles = {0.0, -0.0, -1.0, 1e-30, -1e-30, 1e-45, 1e300, -1e300, 3e38, -3e38, 3.5e38,
                                                1e19, 2147483648.0, 0.5, 1e-7, 1e7};
    static const std::vector<long long> integers = {0, -1, 1, 2147483647, -2147483648LL, 4294967296LL,
                                                    9223372036854775807LL, 20001, 100000, 32768, -32769};
    if (rng.chance(50)) return rng.pick(doubles);
    // Too large for long long, so it cannot stand in the integer list. It comes up in about one
    // call in twenty.
    if (rng.chance(10)) return Json(18446744073709551615ull);
    return rng.pick(integers);
}

Json otherType(const Json& old, Rng& rng) {
    const std::vector<Json> values = {nullptr, true, false, "text", "", 0, 1.5, Json::array(), Json::object(),
                                      Json::array({1, 2, 3}), Json::array({"a", "b"}), Json{{"a", 1}}};
    // type() tells signed, unsigned and floating numbers apart, so a parsed 3, which is unsigned,
    // may become the signed 0, while true cannot become false. After eight draws of the old type
    // it settles for null.
    for (int tries = 0; tries < 8; ++tries) {
        Json v = rng.pick(values);
        if (v.type() != old.type()) return v;
    }
    return nullptr;
}

std::vector<Slot> where(const std::vector<Slot>& all, bool (*test)(const Slot&)) {
    std::vector<Slot> out;
    for (const auto& s : all)
        if (test(s)) out.push_back(s);
    return out;
}

bool isNamedObject(const Slot& s) { return s.node->is_object() && s.node->contains("name"); }
bool isNumber(const Slot& s) { return s.node->is_number(); }
bool isString(const Slot& s) { return s.node->is_string(); }
bool isNameString(const Slot& s) { return s.node->is_string() && s.key == "name"; }
bool isRemovable(const Slot& s) { return s.parent != nullptr; }
bool isComponent(const Slot& s) { return s.node->is_object() && s.node->contains("type"); }
bool isObjectInList(const Slot& s) { return s.parent && s.parent->is_array() && isNamedObject(s); }

// Applies at most one operator. One that finds no fitting place returns with the tree and `ops`
// untouched, so `ops` can be shorter than the number of calls.
void treeOp(Json& root, Rng& rng, const ComponentCatalogue& catalogue, std::vector<std::string>& ops) {
    std::vector<Slot> all;
    collect(root, all);
    auto choose = [&](bool (*test)(const Slot&)) -> std::optional<Slot> {
        auto list = where(all, test);
        if (list.empty()) return std::nullopt;
        return rng.pick(list);
    };
    switch (rng.below(11)) {
        case 0: {
            auto s = choose(isRemovable);
            if (!s) return;
            *s->node = otherType(*s->node, rng);
            ops.push_back("wrong type at " + s->key);
            return;
        }
        case 1: {
            auto s = choose(isNumber);
            if (!s) return;
            *s->node = oddNumber(rng);
            ops.push_back("odd number " + s->node->dump() + " at " + s->key);
            return;
        }
        case 2: {
            auto s = choose(isNamedObject);
            if (!s) return;
            (*s->node)["components"] = Json::array({Json{{"type", "NoSuchComponent"}}});
            ops.push_back("unknown component");
            return;
        }
        case 3: {
            // A known component with one setting at an odd value: the likeliest way to reach
            // code that trusts its settings.
            auto s = choose(isNamedObject);
            if (!s || catalogue.types.empty()) return;
            const auto& type = rng.pick(catalogue.types);
            Json c{{"type", type.name}};
            // Four times in five an odd number. Otherwise otherType is given null as the old
            // value, so it looks for anything but null.
            if (!type.settings.empty()) c[rng.pick(type.settings)] = rng.chance(80) ? oddNumber(rng) : otherType(Json(), rng);
            // operator[] adds a null member when there is none, and an earlier operator may have
            // left a wrong type here. Both become an empty array, since push_back throws on a
            // string or a number.
            Json& list = (*s->node)["components"];
            if (!list.is_array()) list = Json::array();
            list.push_back(c);
            ops.push_back("component " + c.dump());
            return;
        }
        case 4: {
            auto names = where(all, isNameString);
            if (names.size() < 2) return;
            *rng.pick(names).node = *rng.pick(names).node;
            ops.push_back("duplicate name");
            return;
        }
        case 5: {
            auto s = choose(isNamedObject);
            if (!s) return;
            if (rng.chance(50)) s->node->erase("name");
            else (*s->node)["name"] = "renamed" + std::to_string(rng.below(1000));
            ops.push_back("missing name");
            return;
        }
        case 6: {
            // The new text is one letter repeated, from 1 << 10 to 1 << 20 times: 1 KiB to 1 MiB.
            auto s = choose(isString);
            if (!s) return;
            *s->node = std::string(std::size_t{1} << (10 + rng.below(11)), static_cast<char>('a' + rng.below(26)));
            ops.push_back("long string");
            return;
        }
        case 7: {
            auto s = choose(isRemovable);
            if (!s) return;
            // After this s->node dangles, so only the key, held by value in the slot, is used
            // below.
            if (s->parent->is_object()) s->parent->erase(s->key);
            else s->parent->erase(s->index);
            ops.push_back("removed " + s->key);
            return;
        }
        case 8: {
            auto s = choose(isObjectInList);
            if (!s) return;
            // A copy is needed: push_back may move the array's elements, and s->node points at one
            // of them.
            const Json copy = *s->node;
            // One time in five the count runs up to 400, otherwise up to 20, and it is at least 1.
            const std::size_t n = 1 + rng.below(rng.chance(20) ? 400 : 20);
            for (std::size_t i = 0; i < n; ++i) s->parent->push_back(copy);
            ops.push_back("cloned " + std::to_string(n));
            return;
        }
        case 9: {
            // Includes that escape the scene folder, loop back, name what is no part of a
            // scene, or come in too many copies; and some that are fine.
            static const std::vector<std::string> paths = {
                "shared/music.json", "generated/marks_plane1.json", "fuzzed.json", "title.json", "index.json",
                "../settings.json", "/etc/hostname", "shared", "nope.json", "shared/../shared/music.json",
                "./shared//music.json", ""};
            auto s = choose(isObjectInList);
            if (!s) return;
            const Json entry{{"include", rng.pick(paths)}};
            // In the large case one entry replaces the chosen object and 100 are appended. The
            // replacement comes first because the appends may leave s->node dangling.
            const std::size_t n = rng.chance(20) ? 101 : 1;
            *s->node = entry;
            for (std::size_t i = 1; i < n; ++i) s->parent->push_back(entry);
            ops.push_back("include " + entry.dump() + (n > 1 ? " x" + std::to_string(n) : ""));
            return;
        }
        default: {
            auto s = choose(isComponent);
            if (!s) return;
            // Leaves out type, so the component stays of the same kind and only one of its
            // settings goes wrong.
            std::vector<std::string> keys;
            for (auto it = s->node->begin(); it != s->node->end(); ++it)
                if (it.key() != "type") keys.push_back(it.key());
            if (keys.empty()) return;
            const std::string key = rng.pick(keys);
            (*s->node)[key] = oddNumber(rng);
            ops.push_back("setting " + key + " = " + (*s->node)[key].dump());
            return;
        }
    }
}

// Builds balanced text, not a tree, so depth is the only oddity. Depth 2 gives [[]] for arrays,
// and for objects deep0 with deep1 as its one child.
std::string deepNesting(std::size_t depth, bool objects) {
    std::string open, close;
    for (std::size_t i = 0; i < depth; ++i) {
        if (objects) {
            open += "{\"name\":\"deep" + std::to_string(i) + "\",\"children\":[";
            close += "]}";
        } else {
            open += '[';
            close += ']';
        }
    }
    return open + close;
}

// A position inside a quoted text, or 0; half the time inside a value, where the bytes reach
// the game rather than the parser's complaint about a key.
std::size_t insideQuotes(const std::string& text, Rng& rng) {
    // Each pair runs from the byte after the opening quote to the closing quote. In {"a": "bc"}
    // the pairs are 2-3 and 7-9, and only 7-9 is also in `values`.
    std::vector<std::pair<std::size_t, std::size_t>> quoted, values;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        const std::size_t close = text.find('"', i + 1);
        if (close == std::string::npos) break;
        quoted.emplace_back(i + 1, close);
        // Steps back over spaces to look for a colon, which finds values in both the compact and
        // the indented layout. Strings inside arrays do not count as values.
        std::size_t j = i;
        while (j > 0 && text[j - 1] == ' ') --j;
        if (j > 0 && text[j - 1] == ':') values.emplace_back(i + 1, close);
        i = close;
    }
    const auto& from = !values.empty() && rng.chance(50) ? values : quoted;
    if (from.empty()) return 0;
    const auto [start, end] = rng.pick(from);
    // The + 1 lets the place be the closing quote itself, so bytes may go at the end of the text,
    // and an empty string still has one place.
    return start + rng.below(end - start + 1);
}

void textOp(std::string& text, Rng& rng, std::vector<std::string>& ops) {
    switch (rng.below(5)) {
        case 0: {
            const std::size_t at = text.empty() ? 0 : rng.below(text.size());
            text.resize(at);
            ops.push_back("truncated at " + std::to_string(at));
            return;
        }
        case 1: {
            static const std::vector<std::string> numbers = {"1e999", "-1e999", "1e-999", "NaN", "Infinity", "-Infinity",
                                                             "1e39", "-3.5e38", "00", "1.", ".5", "1e", "-", "0x10"};
            // Holds only the starts of numbers: the byte before must be a space, bracket, colon or
            // comma, so the 5 in 1.5 is passed over. A digit after a space in a quoted text counts
            // too.
            std::vector<std::size_t> digits;
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] >= '0' && text[i] <= '9' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '[' ||
                                                          text[i - 1] == ':' || text[i - 1] == ','))
                    digits.push_back(i);
            if (digits.empty()) return;
            const std::size_t at = rng.pick(digits);
            // Takes in the whole old number, so "x": 1.5 becomes "x": 1e999 and not "x": 1e999.5.
            std::size_t end = at;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == '-' || text[end] == '+'))
                ++end;
            const std::string n = rng.pick(numbers);
            text.replace(at, end - at, n);
            ops.push_back("number text " + n);
            return;
        }
        case 2: {
            // This has to be done on text: nlohmann's dump throws on a string that is not UTF-8,
            // so the tree could not carry these bytes.
            static const std::vector<std::string> bytes = {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "\xf8\x88\x80\x80\x80",
                                                           "\x80", "\xf4\x90\x80\x80"};
            text.insert(insideQuotes(text, rng), rng.pick(bytes));
            ops.push_back("invalid UTF-8");
            return;
        }
        case 3: {
            // A doubled backslash here puts an escape sequence into the text, which the JSON
            // parser turns into the character it names; a raw control character would be a syntax
            // error.
            static const std::vector<std::string> escapes = {" ", "\\n", "\\r\\n", "\\t", "\\u0000", "\\u0001", "\\u007f",
                                                             "%0a", "\\\"", "\\u202e"};
            text.insert(insideQuotes(text, rng), rng.pick(escapes));
            ops.push_back("control text");
            return;
        }
        default: {
            static const std::vector<std::size_t> depths = {50, 200, 1000, 5000, 10000, 30000};
            const std::size_t depth = rng.pick(depths);
            const auto objects = text.find("\"objects\"");
            const auto bracket = objects == std::string::npos ? std::string::npos : text.find('[', objects);
            // Three times in four the nest goes in at the front of the objects list, with a comma
            // before what was there. Otherwise, or without such a list, the value after the first
            // colon is replaced.
            if (bracket != std::string::npos && rng.chance(75)) {
                text.insert(bracket + 1, deepNesting(depth, true) + ",");
            } else {
                const auto colon = text.find(':');
                if (colon == std::string::npos) return;
                const auto end = text.find_first_of(",}", colon);
                if (end == std::string::npos) return;
                text.replace(colon + 1, end - colon - 1, deepNesting(depth, false));
            }
            ops.push_back("nested " + std::to_string(depth));
            return;
        }
    }
}

}  // namespace

std::string mutateJson(const std::string& seed, Rng& rng, const ComponentCatalogue& catalogue, std::vector<std::string>& ops) {
    Json root = Json::parse(seed);
    // 0 to 3 tree operators, each working on what the last one left. The text operator comes after
    // dump because its result may no longer parse.
    const std::size_t treeOps = rng.below(4);
    for (std::size_t i = 0; i < treeOps; ++i) treeOp(root, rng, catalogue, ops);
    std::string text = root.dump(rng.chance(50) ? -1 : 2);
    // Without a tree operator the text one always runs, so no case skips both stages.
    if (treeOps == 0 || rng.chance(40)) textOp(text, rng, ops);
    return text;
}

}  // namespace fuzz
