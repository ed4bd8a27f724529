/*
 * Splits CSV text into records by moving one cursor, m_at, and a line counter, m_line, forward
 * together. Next collects fields until a line end or the end of the text, leaving quoted ones to
 * ReadQuoted. When quoting is broken, both cursor and counter go back to just after the line where
 * the quote opened, so the rows below are read again. The reader holds a view, so the text must
 * outlive it.
 */
#include "game/questions/CsvRecordReader.h"

namespace ZBGameplay {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// "\r\n" inside a quoted field reads as "\n", as it does between records.
void DropCarriageReturns(std::string& field) {
    if (field.find('\r') == std::string::npos) return;
    std::string kept;
    kept.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Only a '\r' directly before '\n' is dropped; a lone one is kept as text.
        if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\n') continue;
        kept.push_back(field[i]);
    }
    field = std::move(kept);
}

}  // namespace

CsvRecordReader::CsvRecordReader(std::string_view text) : m_text(text) {
    if (m_text.starts_with("\xEF\xBB\xBF")) m_text.remove_prefix(3);  // a spreadsheet's byte order mark
}

void CsvRecordReader::ResyncAfterLineOf(std::size_t offset, int line) {
    const std::size_t lineEnd = m_text.find('\n', offset);
    m_at = lineEnd == kNone ? m_text.size() : lineEnd + 1;
    m_line = line + 1;
}

void CsvRecordReader::Resync() {
    // Does nothing unless the last record had a multi-line field, and works once per record
    // because the position is cleared afterwards.
    if (m_resyncAt == kNone) return;
    m_at = m_resyncAt;
    m_line = m_resyncLine;
    m_resyncAt = kNone;
}

// On success m_at is just past the closing quote. On failure m_at and m_line are left inside the
// field, so the caller has to resync before reading on.
bool CsvRecordReader::ReadQuoted(std::string& field, std::string& error) {
    ++m_at;  // the opening quote
    // Declared outside the loop so that the count carries on across doubled quotes. The 20th line
    // end is still accepted, the 21st fails.
    int lineEnds = 0;
    while (true) {
        const std::size_t quote = m_text.find('"', m_at);
        const std::size_t end = quote == kNone ? m_text.size() : quote;
        // Count the line ends on the way, and stop at the limit without reading on:
        // a stray quote must not cost a scan of the rest of the file for every row.
        for (std::size_t lineEnd = m_text.find('\n', m_at); lineEnd < end; lineEnd = m_text.find('\n', lineEnd + 1)) {
            ++m_line;
            if (++lineEnds > kMaxQuotedLines) {
                error =
                    "a quoted field runs over more than " + std::to_string(kMaxQuotedLines) + " lines - a stray quote?";
                return false;
            }
        }
        field.append(m_text.substr(m_at, end - m_at));
        if (quote == kNone) {
            error = "a quoted field is not closed";
            return false;
        }
        // A doubled quote stands for one quote and the field goes on: "say ""hi""" reads as say
        // "hi".
        if (quote + 1 < m_text.size() && m_text[quote + 1] == '"') {
            field.push_back('"');
            m_at = quote + 2;
            continue;
        }
        m_at = quote + 1;
        DropCarriageReturns(field);
        return true;
    }
}

// Callers test AtEnd first: at the end of the text this still returns a record, a blank one.
CsvRecord CsvRecordReader::Next() {
    CsvRecord record;
    record.line = m_line;
    m_resyncAt = kNone;
    while (true) {
        std::string field;
        if (m_at < m_text.size() && m_text[m_at] == '"') {
            const std::size_t quoteAt = m_at;
            const int quoteLine = m_line;
            std::string error;
            const bool closed = ReadQuoted(field, error);
            // A closing quote must be followed by a comma, a line end or the end of the text.
            const bool separated =
                m_at >= m_text.size() || m_text[m_at] == ',' || m_text[m_at] == '\n' || m_text[m_at] == '\r';
            if (closed && !separated) {
                error = m_line == quoteLine ? "text after a closing quote"
                                            : "a quoted field runs on to line " + std::to_string(m_line) +
                                                  " and has text after its closing quote there - a stray quote?";
            }
            if (!error.empty()) {
                record.error = std::move(error);
                record.fields.clear();
                ResyncAfterLineOf(quoteAt, quoteLine);
                return record;
            }
            if (m_line != quoteLine && !record.spansLines) {
                record.spansLines = true;
                // Only the first multi-line field sets the resync position. The search can't fail,
                // since m_line moved only because a '\n' follows the quote.
                const std::size_t lineEnd = m_text.find('\n', quoteAt);
                m_resyncAt = lineEnd + 1;
                m_resyncLine = quoteLine + 1;
            }
        } else {
            std::size_t end = m_text.find_first_of(",\r\n", m_at);
            // After a trailing comma m_at equals the text size and the field is empty, so "a,"
            // gives two fields.
            if (end == kNone) end = m_text.size();
            field.assign(m_text.substr(m_at, end - m_at));
            m_at = end;
        }
        record.fields.push_back(std::move(field));
        if (m_at >= m_text.size()) break;
        if (m_text[m_at] == ',') {
            ++m_at;
            continue;
        }
        // The line end that ends the record.
        if (m_text[m_at] == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n') ++m_at;
        ++m_at;
        ++m_line;
        break;
    }
    // A line holding only "" counts as blank too, as it also gives one empty field.
    record.blank = record.fields.size() == 1 && record.fields.front().empty();
    return record;
}

}  // namespace ZBGameplay
