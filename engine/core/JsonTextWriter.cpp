/*
 * Turns a reflected value into JSON text by walking its type description and appending to one
 * growing string. WriteJsonText sets up a Writer for a single call; Value picks a form by the
 * type's kind, and lists, maps and structs call it again for their parts, while Number and String
 * write most of the leaves. A place string grows along with the recursion, so that a trouble spot
 * can be named in the caller's problem list. A bad number or string doesn't stop the walk: a
 * substitute is written and the rest follows.
 */
#include "engine/core/JsonTextWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/JsonFields.h"

namespace Engine {

namespace {

// Good for one value: `out` is only ever appended to, so a second Value call would continue the
// first text. The problem list is held by reference and must outlive the writer; entries already
// in it are kept.
class Writer {
public:
    explicit Writer(std::vector<std::string>& problems) : problems_(problems) {}

    // `object` must point at a live value of exactly the type that `type` describes, because the
    // casts below are unchecked. `place` serves the problem messages and doesn't affect the text.
    void Value(const TypeInfo& type, const void* object, const std::string& place) {
        switch (type.kind) {
            case TypeKind::Bool:
                out += *static_cast<const bool*>(object) ? "true" : "false";
                return;
            case TypeKind::Int32:
                out += std::to_string(*static_cast<const int32_t*>(object));
                return;
            // Written as bare digits, not quoted, so a peer that keeps numbers as doubles loses
            // exactness beyond 2^53.
            case TypeKind::Int64:
                out += std::to_string(*static_cast<const int64_t*>(object));
                return;
            case TypeKind::UInt32:
                out += std::to_string(*static_cast<const uint32_t*>(object));
                return;
            case TypeKind::UInt64:
                out += std::to_string(*static_cast<const uint64_t*>(object));
                return;
            case TypeKind::Float:
                Number(*static_cast<const float*>(object), place);
                return;
            case TypeKind::Double:
                Number(*static_cast<const double*>(object), place);
                return;
            case TypeKind::String:
                String(*static_cast<const std::string*>(object), place);
                return;
            case TypeKind::Vector2: {
                auto* v = static_cast<const Vector2*>(object);
                Floats({v->x, v->y}, place);
                return;
            }
            case TypeKind::Vector3: {
                auto* v = static_cast<const Vector3*>(object);
                Floats({v->x, v->y, v->z}, place);
                return;
            }
            case TypeKind::Color: {
                auto* c = static_cast<const Color*>(object);
                Floats({c->r, c->g, c->b, c->a}, place);
                return;
            }
            case TypeKind::Enum:
                out += std::to_string(type.ReadEnum(object));
                return;
            case TypeKind::List: {
                out += '[';
                // listAt wants a mutable pointer; the elements are only read here.
                void* list = const_cast<void*>(object);
                for (size_t i = 0; i < type.listSize(object); ++i) {
                    if (i) out += ',';
                    // Element 3 of the list at "Nodes" gets the place "Nodes[3]".
                    Value(*type.element, type.listAt(list, i),
                          place + "[" + std::to_string(i) + "]");
                }
                out += ']';
                return;
            }
            case TypeKind::Map: {
                out += '{';
                bool first = true;
                type.mapEach(object, [&](const std::string& key, const void* v) {
                    if (!first) out += ',';
                    first = false;
                    // Keys take the same path as string values, so a quote or a bad byte in a key
                    // is escaped or replaced too.
                    String(key, place + "." + key);
                    out += ':';
                    Value(*type.element, v, place + "." + key);
                });
                out += '}';
                return;
            }
            case TypeKind::ObjectRef:
            case TypeKind::ComponentRef:
                out += WriteJson(type, object).dump();
                return;
            case TypeKind::Struct: {
                out += '{';
                bool first = true;
                for (const FieldInfo* f : type.AllFields()) {
                    if (!first) out += ',';
                    first = false;
                    // At the root the name stands alone ("Kind"), without a leading dot; deeper
                    // down it is joined on, as in "Nodes[3].Kind".
                    const std::string inner = place.empty() ? f->name : place + "." + f->name;
                    String(f->name, inner);
                    out += ':';
                    Value(*f->type, f->Get(object), inner);
                }
                out += '}';
                return;
            }
        }
    }

    std::string out;

private:
    // A template so that to_chars sees the field's own type: the shortest digits that read back
    // differ between float and double, and widening a float first would bring out extra digits.
    template <class F>
    void Number(F value, const std::string& place) {
        // JSON has no spelling for NaN or infinity, and to_chars would write "nan" or "inf", which
        // breaks the whole text for a parser.
        if (!std::isfinite(value)) {
            problems_.push_back(place + ": not a finite number, written as null");
            out += "null";
            return;
        }
        char buffer[64];
        // to_chars ignores the locale, so the decimal separator is a point everywhere. It writes
        // no terminating zero, hence the append up to `end`. Whole values carry no point: 1.0f
        // becomes 1.
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        (void)error;  // 64 characters hold every float and double
        out.append(buffer, end);
    }

    // The components share one place, so a NaN in y is reported under the vector's name, and two
    // bad components give two equal entries.
    void Floats(std::initializer_list<float> values, const std::string& place) {
        out += '[';
        bool first = true;
        for (float v : values) {
            if (!first) out += ',';
            first = false;
            Number(v, place);
        }
        out += ']';
    }

    // The length of the valid UTF-8 sequence at `i`, or 0.
    static size_t SequenceLength(const std::string& s, size_t i) {
        // Plain char may be signed; without the cast a lead byte such as 0xe2 would be negative
        // and take the ASCII branch.
        const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char c = b(i);
        size_t n;
        uint32_t cp;
        if (c < 0x80) return 1;
        // 0xc0 and 0xc1 could only begin overlong forms, so two-byte sequences need no range check
        // further down.
        if (c >= 0xc2 && c <= 0xdf) {
            n = 2;
            cp = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            n = 3;
            cp = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            n = 4;
            cp = c & 0x07;
        } else {
            return 0;
        }
        // Must come before the loop, which would otherwise read past a sequence cut off by the end
        // of the string.
        if (i + n > s.size()) return 0;
        for (size_t k = 1; k < n; ++k) {
            if ((b(i + k) & 0xc0) != 0x80) return 0;
            // Each continuation byte adds six bits: for e2 82 ac, cp goes from 0x2 to 0x82 to
            // 0x20ac, the euro sign.
            cp = (cp << 6) | (b(i + k) & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10ffff)) ||
            (cp >= 0xd800 && cp <= 0xdfff))
            return 0;
        return n;
    }

    void String(const std::string& s, const std::string& place) {
        out += '"';
        bool invalid = false;
        for (size_t i = 0; i < s.size();) {
            const size_t n = SequenceLength(s, i);
            // Only one byte is skipped, so reading picks up again at the next valid character: e2
            // 82 followed by "A" gives two U+FFFD and then the "A".
            if (n == 0) {
                invalid = true;
                out += "\xef\xbf\xbd";
                ++i;
                continue;
            }
            if (n > 1) {
                out.append(s, i, n);
                i += n;
                continue;
            }
            const char c = s[i++];
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        static const char* hex = "0123456789abcdef";
                        out += "\\u00";
                        out += hex[(c >> 4) & 15];
                        out += hex[c & 15];
                    } else {
                        out += c;
                    }
            }
        }
        out += '"';
        // Reported after the loop, so a string gives one entry however many bad bytes it has.
        if (invalid)
            problems_.push_back(place + ": not valid UTF-8; the bad bytes are written as U+FFFD");
    }

    std::vector<std::string>& problems_;
};

}  // namespace

std::string WriteJsonText(const TypeInfo& type, const void* object,
                          std::vector<std::string>& problems) {
    Writer writer(problems);
    writer.Value(type, object, "");
    // `out` is a member, not a local variable, so without the move the return would copy the text.
    return std::move(writer.out);
}

}  // namespace Engine
