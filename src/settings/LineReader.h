#pragma once
// Line-by-line reading of text. A line ends with CR LF, a lone LF or a lone
// CR; the line end is not part of the line. A line end at the very end of the
// text does not start another line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

// The first CR or LF in [first, last), or last when there is none.
const char* FindLineEnd(const char* first, const char* last);

class LineReader {
public:
    virtual ~LineReader() = default;
    // True when no bytes are left.
    virtual bool AtEnd() = 0;
    // Reads the next line. Reading past the end throws platform::Failure
    // (kHandleEof), as does a read error of the underlying file.
    virtual void ReadLine(std::string& line) = 0;
};

// Lines of a text held in memory.
class TextLines final : public LineReader {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    bool AtEnd() override { return pos_ >= text_.size(); }
    void ReadLine(std::string& line) override;

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Lines of an open file, read in blocks.
class FileLines final : public LineReader {
public:
    // `path` only names the file in failure descriptions.
    FileLines(platform::InputFile& file, std::string path);
    bool AtEnd() override;
    void ReadLine(std::string& line) override;

private:
    bool Fill();  // false at the end of the file
    platform::InputFile& file_;
    std::string path_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
};
