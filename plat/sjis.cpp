// Shift-JIS conversion through glibc iconv, with descriptors opened once.
#include "plat/sjis.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace plat {
namespace {

/// glibc's "SHIFT_JIS" maps ～ － \ differently and lacks the NEC and IBM rows.
constexpr const char* kSjisCharset = "CP932";
constexpr const char* kUtf8Charset = "UTF-8";

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";  ///< U+FFFD
constexpr char kSjisReplacement = '?';
constexpr size_t kUtf8PerSjisByte = 3;  ///< a half-width katakana byte is 3 UTF-8 bytes
constexpr size_t kSjisPerUtf8Byte = 1;  ///< no character grows from UTF-8 to Shift-JIS
constexpr size_t kOutputSlack = 8;      ///< room for one replacement beyond the estimate
constexpr unsigned char kFirstNonAscii = 0x80;  ///< bytes below are ASCII in both charsets

/// One iconv descriptor, opened on first use and kept for the whole run. The game
/// converts on its single thread, so sharing the descriptor needs no lock.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsOpen())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Descriptor() const { return cd_; }

private:
    iconv_t cd_;  ///< (iconv_t)-1 when the charset is not installed
};

Converter& SjisDecoder()
{
    static Converter converter(kUtf8Charset, kSjisCharset);
    return converter;
}

Converter& SjisEncoder()
{
    static Converter converter(kSjisCharset, kUtf8Charset);
    return converter;
}

/// Whether a byte may close a double-byte Shift-JIS character (0x40..0xFC but 0x7F).
constexpr bool IsSjisTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

/// Replaces the Shift-JIS character that iconv refused at the start of `rest`;
/// answers how many input bytes it stood for.
size_t ReplaceBadSjis(std::string_view rest, std::string& out, size_t& used)
{
    const auto byte = static_cast<unsigned char>(rest[0]);
    if (byte < kFirstNonAscii) {  // only reached without a converter
        out[used++] = rest[0];
        return 1;
    }
    kUtf8Replacement.copy(out.data() + used, kUtf8Replacement.size());
    used += kUtf8Replacement.size();
    const bool hasTrail = rest.size() > 1 && IsSjisTrailByte(static_cast<unsigned char>(rest[1]));
    return IsSjisLeadByte(byte) && hasTrail ? 2 : 1;  // an unmapped pair is one character
}

/// The length of the well-formed UTF-8 sequence at the start of `rest`, or 1.
size_t Utf8SequenceLength(std::string_view rest)
{
    // Lead bytes C2..DF, E0..EF and F0..F4 open 2-, 3- and 4-byte sequences whose
    // other bytes are 10xxxxxx; anything else is a stray byte.
    const auto lead = static_cast<unsigned char>(rest[0]);
    const size_t length = lead > 0xF4 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (length > rest.size())
        return 1;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

/// Replaces the UTF-8 character that iconv refused at the start of `rest`.
size_t ReplaceBadUtf8(std::string_view rest, std::string& out, size_t& used)
{
    const auto byte = static_cast<unsigned char>(rest[0]);
    out[used++] = byte < kFirstNonAscii ? rest[0] : kSjisReplacement;
    return byte < kFirstNonAscii ? 1 : Utf8SequenceLength(rest);
}

using ReplaceFunction = size_t (*)(std::string_view rest, std::string& out, size_t& used);

/// Converts all of `in`, replacing what iconv refuses. Without a converter every
/// non-ASCII character is replaced, so the game still shows its ASCII text.
std::string Convert(Converter& converter, std::string_view in, size_t outPerIn,
                    ReplaceFunction replace)
{
    std::string out(in.size() * outPerIn + kOutputSlack, '\0');
    size_t used = 0;
    while (!in.empty()) {
        if (out.size() - used < kOutputSlack)
            out.resize(out.size() * 2);
        if (converter.IsOpen()) {
            char* source = const_cast<char*>(in.data());  // iconv's API is not const
            size_t sourceLeft = in.size();
            char* target = out.data() + used;
            size_t targetLeft = out.size() - used;
            const size_t result =
                iconv(converter.Descriptor(), &source, &sourceLeft, &target, &targetLeft);
            used = static_cast<size_t>(target - out.data());
            in.remove_prefix(in.size() - sourceLeft);
            if (result != static_cast<size_t>(-1) || in.empty())
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            iconv(converter.Descriptor(), nullptr, nullptr, nullptr, nullptr);
        }
        in.remove_prefix(replace(in, out, used));
    }
    out.resize(used);
    return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis)
{
    sjis = sjis.substr(0, sjis.find('\0'));
    return Convert(SjisDecoder(), sjis, kUtf8PerSjisByte, ReplaceBadSjis);
}

std::string Utf8ToSjis(std::string_view utf8)
{
    return Convert(SjisEncoder(), utf8, kSjisPerUtf8Byte, ReplaceBadUtf8);
}

std::string_view CutSjis(std::string_view sjis, size_t width)
{
    size_t end = 0;
    while (end < sjis.size() && end < width) {
        const size_t length = IsSjisLeadByte(static_cast<unsigned char>(sjis[end])) ? 2 : 1;
        if (end + length > width || end + length > sjis.size())
            break;
        end += length;
    }
    return sjis.substr(0, end);
}

size_t Utf8ToSjisField(std::string_view utf8, char* field, size_t width)
{
    const std::string sjis = Utf8ToSjis(utf8);
    const std::string_view text = CutSjis(sjis, width);
    std::memcpy(field, text.data(), text.size());
    std::fill(field + text.size(), field + width, '\0');
    return text.size();
}

std::string SjisFieldToUtf8(const char* field, size_t width)
{
    return SjisToUtf8(std::string_view(field, width));
}

}  // namespace plat
