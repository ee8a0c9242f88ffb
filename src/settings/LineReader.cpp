#include "settings/LineReader.h"

using platform::Failure;

namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

// The first CR or LF in [first, last), or last. Most bytes of a text are above
// CR, so one comparison passes them.
const char* FindLineEnd(const char* first, const char* last) {
    for (; first != last; ++first) {
        const auto c = static_cast<unsigned char>(*first);
        if (c <= '\r' && (c == '\r' || c == '\n')) break;
    }
    return first;
}

[[noreturn]] void ThrowPastEnd(const std::string& path) {
    throw Failure(platform::error::kHandleEof,
                  "Cannot read \"" + path + "\": " + platform::DescribeError(platform::error::kHandleEof) + ".");
}

}  // namespace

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
    if (code != platform::error::kSuccess)
        throw Failure(code, "Cannot read \"" + path_ + "\": " + platform::DescribeError(code) + ".");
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
