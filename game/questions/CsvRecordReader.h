#pragma once
// Reads CSV text one record at a time (RFC 4180 quoting: "a, b", "say ""hi""", line
// breaks inside quotes; a quote inside an unquoted field is kept as text). A leading
// byte order mark is skipped; lines end with LF or CRLF.
//
// A stray quote must cost its own row only, not the rows after it. So a quoted field
// that is not closed, is followed by text after its closing quote, or runs over more
// than kMaxQuotedLines line ends gives a record with an error, and reading goes on at
// the line after the one where that quote opened. A caller that finds a record which
// ran over line ends to be malformed in another way (the wrong number of fields) can
// ask for the same resync with Resync().

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ZBGameplay {

struct CsvRecord {
    int line = 0;  // 1-based line where the record starts
    std::vector<std::string> fields;
    std::string error;        // set when the record's quoting is broken
    bool blank = false;       // an empty line
    bool spansLines = false;  // a quoted field ran over a line end
};

class CsvRecordReader {
public:
    static constexpr int kMaxQuotedLines = 20;

    explicit CsvRecordReader(std::string_view text);

    bool AtEnd() const { return m_at >= m_text.size(); }
    CsvRecord Next();
    // Reads on at the line after the one where the last record's first multi-line
    // quoted field opened (when it had one).
    void Resync();

private:
    // Reads a quoted field from the opening quote at m_at; false (with `error` set)
    // when its quoting is broken.
    bool ReadQuoted(std::string& field, std::string& error);
    void ResyncAfterLineOf(std::size_t offset, int line);

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
    // Where reading resumes after the last record when Resync is asked for.
    std::size_t m_resyncAt = std::string_view::npos;
    int m_resyncLine = 0;
};

}  // namespace ZBGameplay
