#include "settings/LineReader.h"

#include <cstring>

using platform::Failure;

namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

[[noreturn]] void ThrowPastEnd(const std::string& path) {
    throw Failure::CannotRead(platform::error::kHandleEof, path);
}

}  // namespace

const char* FindLineEnd(const char* first, const char* last) {
    // A word at a time while no byte of it is a CR or an LF: most bytes of a
    // text are neither, and a byte at a time is what makes a rewrite slow.
    using Word = std::size_t;
    constexpr Word kOnes = ~Word{0} / 0xFF;
    constexpr Word kHighs = kOnes * 0x80;
    const auto hasZeroByte = [](Word w) { return (w - kOnes) & ~w & kHighs; };
    while (static_cast<std::size_t>(last - first) >= sizeof(Word)) {
        Word w;
        std::memcpy(&w, first, sizeof w);
        if (hasZeroByte(w ^ (kOnes * '\r')) | hasZeroByte(w ^ (kOnes * '\n'))) break;
        first += sizeof(Word);
    }
    for (; first != last; ++first)
        if (*first == '\r' || *first == '\n') break;
    return first;
}

void TextLines::ReadLine(std::string& line) {
    if (AtEnd()) ThrowPastEnd("text");
    const std::size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) {
        line.assign(text_.substr(pos_));
        pos_ = text_.size();
        return;
    }
    line.assign(text_.substr(pos_, end - pos_));
    pos_ = end + 1;
    if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

FileLines::FileLines(platform::InputFile& file, std::string path)
    : file_(file), path_(std::move(path)), buffer_(kBlockSize) {}

bool FileLines::Fill() {
    if (begin_ < end_) return true;
    if (eof_) return false;
    std::size_t read = 0;
    const platform::ErrorCode code = file_.Read(buffer_.data(), buffer_.size(), read);
    if (code != platform::error::kSuccess) throw Failure::CannotRead(code, path_);
    begin_ = 0;
    end_ = read;
    if (read == 0) eof_ = true;
    return read != 0;
}

bool FileLines::AtEnd() { return !Fill(); }

void FileLines::ReadLine(std::string& line) {
    if (!Fill()) ThrowPastEnd(path_);
    line.clear();
    for (;;) {
        const char* first = buffer_.data() + begin_;
        const char* last = buffer_.data() + end_;
        const char* stop = FindLineEnd(first, last);
        line.append(first, stop);
        begin_ += static_cast<std::size_t>(stop - first);
        if (stop != last) {
            const bool cr = *stop == '\r';
            ++begin_;
            // A CR LF pair may be split across two blocks.
            if (cr && Fill() && buffer_[begin_] == '\n') ++begin_;
            return;
        }
        if (!Fill()) return;  // the last line has no line end
    }
}
