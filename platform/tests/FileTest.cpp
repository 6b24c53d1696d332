/*
 * Exercises binary and text file access, the character locale and the current folder against real
 * files on disk. The fixture moves the whole process into its own folder, so the classes under
 * test are given short relative names, and TearDown undoes that together with the locale. Raw
 * helpers write and read the same files through standard streams, so one side of each check does
 * not depend on the classes being tested. Text is converted by the locale in force at that moment,
 * GBK for the Chinese names and UTF-8 for "C", so a test sets the locale before it touches text.
 */
#include "TestFolder.h"

#include "classlib/CFile.h"
#include "classlib/CStdioFile.h"
#include "classlib/PlatformLocale.h"
#include "classlib/WideText.h"

#include <QStringEncoder>

#include <clocale>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own as the current folder, and leaves the locale as it found it.
class FileTest : public testing::Test {
protected:
    void SetUp() override {
        m_previousFolder = fs::current_path();
        fs::current_path(m_folder.Path());
        // Kept as a string copy, because a later setlocale call may overwrite what the returned
        // pointer refers to.
        m_previousLocale = setlocale(LC_CTYPE, nullptr);
    }
    void TearDown() override {
        setlocale(LC_CTYPE, m_previousLocale.c_str());
        // The process has to leave the folder before m_folder is destroyed, which happens after
        // TearDown.
        fs::current_path(m_previousFolder);
    }

    const fs::path& Folder() const { return m_folder.Path(); }

    // Paths are joined to the test's folder and not to the current one, so the helper still works
    // after a test has changed folders. Missing parent folders are made, and binary mode keeps
    // line ends as given.
    void WriteRaw(const fs::path& path, const std::string& bytes) const {
        fs::create_directories((Folder() / path).parent_path());
        std::ofstream out(Folder() / path, std::ios::binary);
        out << bytes;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string ReadRaw(const fs::path& path) const {
        std::ifstream in(Folder() / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    TestFolder m_folder;
    fs::path m_previousFolder;
    std::string m_previousLocale;
};

// Makes GBK bytes from readable UTF-16 literals. The length is passed along explicitly, so the
// string does not depend on a terminator.
std::string Gbk(const char16_t* text) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(QString::fromUtf16(text));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Collects lines until ReadString reports the end. A last line without a line end is still
// returned as a line, and the failing call after it must leave the string empty, which the check
// after the loop confirms.
std::vector<CString> ReadLines(LPCWSTR path, UINT flags = CFile::modeRead) {
    CStdioFile file;
    EXPECT_TRUE(file.Open(path, flags));
    std::vector<CString> lines;
    CString line;
    while (file.ReadString(line)) {
        lines.push_back(line);
    }
    EXPECT_TRUE(line.IsEmpty());
    return lines;
}

// Gives the bytes 1, 8, 15 and so on, modulo 256. As 7 is odd, no value repeats within 256 bytes,
// so data read at a shifted offset does not match.
std::vector<BYTE> Pattern(std::size_t size) {
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<BYTE>(i * 7 + 1);
    }
    return bytes;
}

using BinaryFile = FileTest;
using TextFile = FileTest;
using Locale = FileTest;
using CurrentFolder = FileTest;

TEST_F(BinaryFile, RecordRoundTripsThroughCreateWriteSetLengthAndRead) {
    const std::vector<BYTE> header = Pattern(150);
    const std::vector<BYTE> moves = Pattern(4 * 9);
    {
        CFile file;
        ASSERT_TRUE(file.Open(u"game.ZKH", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        file.Write(Pattern(400).data(), 400); // a longer earlier save, overwritten below
        file.SeekToBegin();
        file.Write(header.data(), static_cast<UINT>(header.size()));
        file.Write(moves.data(), static_cast<UINT>(moves.size()));
        // 150 + 36 = 186 bytes have been rewritten, and this cuts off the 214 bytes left from the
        // 400-byte save. The position is already 186 and stays there.
        file.SetLength(150 + moves.size());
        EXPECT_EQ(file.GetPosition(), 150 + moves.size());
        file.Close();
    }
    CFile file;
    ASSERT_TRUE(file.Open(u"game.ZKH", CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone));
    ASSERT_EQ(file.GetLength(), 150 + moves.size());
    std::vector<BYTE> read(header.size());
    ASSERT_EQ(file.Read(read.data(), static_cast<UINT>(read.size())), header.size());
    EXPECT_EQ(read, header);
    // Asking for more than is left gives what is left, then nothing.
    std::vector<BYTE> rest(100, 0xEE);
    ASSERT_EQ(file.Read(rest.data(), 100), moves.size());
    EXPECT_TRUE(std::equal(moves.begin(), moves.end(), rest.begin()));
    // Byte 36 still holds the filler, so a short read leaves the rest of the buffer alone.
    EXPECT_EQ(rest[moves.size()], 0xEE);
    EXPECT_EQ(file.Read(rest.data(), 100), 0U);
}

TEST_F(BinaryFile, CreateTruncatesUnlessNoTruncateIsGiven) {
    WriteRaw("save.ZGR", "0123456789");
    {
        // modeNoTruncate keeps the 10 bytes of an existing file, and SeekToEnd returns the new
        // position, so "ab" is appended. The block closes the file before it is read back raw.
        CFile file(u"save.ZGR", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 10U);
        EXPECT_EQ(file.SeekToEnd(), 10U);
        file.Write("ab", 2);
    }
    EXPECT_EQ(ReadRaw("save.ZGR"), "0123456789ab");
    {
        // Without modeNoTruncate the old content is gone as soon as the file is open, before
        // anything is written.
        CFile file(u"save.ZGR", CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 0U);
        file.Write("xy", 2);
    }
    EXPECT_EQ(ReadRaw("save.ZGR"), "xy");
}

TEST_F(BinaryFile, SeeksFromEachOriginAndRefusesTheStartsFront) {
    WriteRaw("data.bin", "abcdefghij");
    CFile file(u"data.bin", CFile::modeReadWrite);
    // The three seeks give 3, then 3 + 2 = 5, then 10 - 1 = 9; reading one byte there moves on to
    // 10.
    EXPECT_EQ(file.Seek(3, CFile::begin), 3U);
    EXPECT_EQ(file.Seek(2, CFile::current), 5U);
    EXPECT_EQ(file.Seek(-1, CFile::end), 9U);
    char c = 0;
    ASSERT_EQ(file.Read(&c, 1), 1U);
    EXPECT_EQ(c, 'j');
    try {
        // 10 - 20 would be before the start. The seek must throw and leave the position at 10, as
        // checked after the handler.
        file.Seek(-20, CFile::current);
        ADD_FAILURE() << "a seek before the start succeeded";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.m_cause, CFileException::badSeek);
    }
    EXPECT_EQ(file.GetPosition(), 10U);
    file.SetLength(12); // extends with zeros; the position stays
    EXPECT_EQ(file.GetPosition(), 10U);
    // The file is still open, so buffered data has to be flushed before another stream reads it.
    file.Flush();
    // The length of 12 is given because the literal holds zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(ReadRaw("data.bin"), std::string("abcdefghij\0\0", 12));
}

TEST_F(BinaryFile, ClientPathInAnotherCaseFindsTheFile) {
    WriteRaw("Corlith/Properties/Tips.DAT", "x");
    CFile file;
    // Backslashes, folder names and file name all differ from the disk and have to be matched part
    // by part.
    ASSERT_TRUE(file.Open(u"corlith\\properties\\tips.dat", CFile::modeRead));
    // The name comes back as it is spelled on disk and not as it was asked for.
    EXPECT_EQ(file.GetFileName(), u"Tips.DAT");
    const fs::path opened(Utf16ToUtf8(file.GetFilePath().Text()));
    // The comparison asks whether both paths lead to the same file, so their spelling does not
    // matter.
    EXPECT_TRUE(fs::equivalent(opened, Folder() / "Corlith/Properties/Tips.DAT"));
    EXPECT_TRUE(opened.is_absolute());
}

TEST_F(BinaryFile, NewFileIsCreatedAtTheBackslashPath) {
    fs::create_directories(Folder() / "records");
    WCHAR folder[1024];
    ASSERT_GT(GetCurrentDirectory(1024, folder), 0U);
    // An absolute folder in the platform's own form is continued with backslashes, so both
    // separators may occur in one path.
    const CString path = CString(folder) + u"\\records\\围棋棋谱_2024.ZGR";
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.Write("GO", 2);
    file.Close();
    EXPECT_EQ(ReadRaw("records/围棋棋谱_2024.ZGR"), "GO");
}

TEST_F(BinaryFile, FailedOpensAreReportedWithTheirCause) {
    fs::create_directories(Folder() / "folder");
    struct Case {
        LPCWSTR path;
        UINT flags;
        int cause;
    };
    // Without modeCreate a missing file is not made, even for writing. A missing parent folder
    // also counts as fileNotFound, while a folder in the file's place, an empty name and a null
    // name are badPath.
    const Case cases[] = {
        {u"missing.ZKH", CFile::modeRead, CFileException::fileNotFound},
        {u"missing.ZKH", CFile::modeReadWrite | CFile::modeNoTruncate, CFileException::fileNotFound},
        {u"no\\such\\folder\\new.ZGR", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        {u"folder", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {u"", CFile::modeRead, CFileException::badPath},
        {nullptr, CFile::modeRead, CFileException::badPath},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error))
            << Utf16ToUtf8(c.path == nullptr ? u"(null)" : c.path);
        EXPECT_EQ(error.m_cause, c.cause) << Utf16ToUtf8(c.path == nullptr ? u"(null)" : c.path);
        // A failed open must not leave a path behind that looks like an open file.
        EXPECT_TRUE(file.GetFilePath().IsEmpty());
    }
    EXPECT_FALSE(fs::exists(Folder() / "missing.ZKH"));
    // The constructor has no result to return, so the same failure arrives as an exception.
    EXPECT_THROW(CFile(u"missing.ZKH", CFile::modeRead), CFileException);
}

TEST_F(BinaryFile, UseWithoutAnOpenFileOrAgainstItsModeThrows) {
    CFile closed;
    char buffer[4] = {};
    EXPECT_THROW(closed.Read(buffer, 4), CFileException);
    EXPECT_THROW(closed.Write(buffer, 4), CFileException);
    EXPECT_THROW(closed.GetLength(), CFileException);
    // Closing is the one call here that a file which was never opened accepts.
    EXPECT_NO_THROW(closed.Close());

    WriteRaw("read-only.bin", "abcd");
    CFile file(u"read-only.bin", CFile::modeRead);
    // A try block is used in place of EXPECT_THROW where the cause has to be checked too.
    try {
        file.Write("x", 1);
        ADD_FAILURE() << "a write to a file opened for reading succeeded";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    }
    try {
        file.SetLength(1);
        ADD_FAILURE() << "a file opened for reading was cut";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    }
    EXPECT_THROW(file.Read(nullptr, 4), CFileException);
    // The refused write and the refused cut must both leave the four bytes as they were.
    EXPECT_EQ(ReadRaw("read-only.bin"), "abcd");
}

TEST_F(TextFile, GbkLinesAreDecodedInTheChineseLocale) {
    WriteRaw("Corlith/properties/tips.dat", Gbk(u"第一条：出牌要快\r\n第二条 tips\r\n\r\n最后一条"));
    // The locale is set before the file is read, since it decides how the bytes become characters.
    ASSERT_NE(setlocale(LC_CTYPE, "chs"), nullptr);
    const std::vector<CString> lines = ReadLines(u"Corlith\\properties\\tips.dat");
    // The empty line in the middle is kept, and the last line counts although no line end follows
    // it.
    EXPECT_EQ(lines, (std::vector<CString>{u"第一条：出牌要快", u"第二条 tips", u"", u"最后一条"}));
}

TEST_F(TextFile, Utf8WithoutTheChineseLocale) {
    WriteRaw("tips.dat", "第一条\r\nsecond\n");
    ASSERT_NE(setlocale(LC_CTYPE, "C"), nullptr);
    EXPECT_EQ(ReadLines(u"tips.dat"), (std::vector<CString>{u"第一条", u"second"}));
    // GBK bytes are no UTF-8 text: each costs one character.
    WriteRaw("gbk.dat", Gbk(u"中"));
    // The character takes two bytes in GBK, so two replacement characters are expected.
    EXPECT_EQ(ReadLines(u"gbk.dat"), (std::vector<CString>{u"\uFFFD\uFFFD"}));
}

TEST_F(TextFile, ABadByteCostsOneCharacter) {
    struct Case {
        const char* locale;
        std::string bytes;
        const char16_t* line;
    };
    // A lead byte followed by a byte that cannot complete it costs only itself: the space, the
    // digit 0 or the 0x7F after it survives. A sequence cut off by the line end costs one
    // replacement per byte, so two bytes of an unfinished UTF-8 character give two. Literals are
    // split where the next character is a hex digit, which the escape before it would otherwise
    // swallow.
    const Case cases[] = {
        {"chs", Gbk(u"中") + "\xFF" + Gbk(u"文"), u"中\uFFFD文"},
        {"chs", "\xD6 " + Gbk(u"文"), u"\uFFFD 文"},
        {"chs",
         "\x81"
         "0" +
             Gbk(u"文"),
         u"\uFFFD0文"},
        {"chs",
         "\xB0\x7F"
         "a",
         u"\uFFFD\x7F"
         "a"},
        {"chs", Gbk(u"中") + "\xD6", u"中\uFFFD"},
        {"chs", "\xD6\xFF" + Gbk(u"文"), u"\uFFFD\uFFFD文"},
        {"chs", "\x80", u"€"},
        {"C",
         "a\xFF"
         "b",
         u"a\uFFFD"
         "b"},
        {"C", "a\xE4\xB8", u"a\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(setlocale(LC_CTYPE, c.locale), nullptr);
        // A second line follows each bad one to show that an unfinished character does not swallow
        // the line end.
        WriteRaw("bad.dat", c.bytes + "\r\n" + Gbk(u"下一行"));
        const std::vector<CString> lines = ReadLines(u"bad.dat");
        ASSERT_EQ(lines.size(), 2U) << c.locale;
        EXPECT_EQ(lines[0], c.line) << c.locale << " " << Utf16ToUtf8(lines[0].Text());
        // The second line is in GBK and is readable only in that locale; for "C" just the number
        // of lines is checked.
        if (std::string(c.locale) == "chs") {
            EXPECT_EQ(lines[1], u"下一行");
        }
    }
}

TEST_F(TextFile, LineEndsAndTheEndOfTheFile) {
    struct Case {
        std::string bytes;
        UINT flags;
        std::vector<CString> lines;
    };
    // Long enough to show that a line is not cut or split at a small fixed size.
    const std::string longLine(1500, 'x');
    // In text mode the pair CR LF ends a line and both are dropped, while a lone CR stays in the
    // text, even at the end of the file. A final LF starts no further line, so "a\n\n" gives two
    // lines and not three. With typeBinary the CR before the LF is kept.
    const Case cases[] = {
        {"a\r\nb\nc", CFile::modeRead, {u"a", u"b", u"c"}},
        {"a\n\n", CFile::modeRead, {u"a", u""}},
        {"a\rb\r\n", CFile::modeRead, {u"a\rb"}},
        {"end\r", CFile::modeRead, {u"end\r"}},
        {"", CFile::modeRead, {}},
        {"\n", CFile::modeRead, {u""}},
        {"a\r\nb", CFile::modeRead | CFile::typeBinary, {u"a\r", u"b"}},
        {longLine + "\r\n" + longLine,
         CFile::modeRead,
         {CString(Utf8ToUtf16(longLine)), CString(Utf8ToUtf16(longLine))}},
    };
    for (const Case& c : cases) {
        WriteRaw("lines.txt", c.bytes);
        EXPECT_EQ(ReadLines(u"lines.txt", c.flags), c.lines) << c.bytes.substr(0, 20);
    }
}

TEST_F(TextFile, EachLineLeavesTheFileJustAfterIt) {
    WriteRaw("lines.txt", "one\r\ntwo\nthree");
    CStdioFile file(u"lines.txt", CFile::modeRead);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // "one" and its two line-end bytes make 5. Even if the reader fetches ahead, the position must
    // be that of the line's end, because Read continues from it.
    EXPECT_EQ(file.GetPosition(), 5U);
    char c = 0;
    ASSERT_EQ(file.Read(&c, 1), 1U);
    EXPECT_EQ(c, 't');
    ASSERT_TRUE(file.ReadString(line));
    // The byte taken by Read is gone from the line, so both ways of reading share one position.
    EXPECT_EQ(line, u"wo");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, u"three");
    EXPECT_FALSE(file.ReadString(line));
    // Asking again after the end keeps failing.
    EXPECT_FALSE(file.ReadString(line));
}

TEST_F(TextFile, WrittenLinesRoundTripInTheirEncoding) {
    ASSERT_NE(setlocale(LC_CTYPE, "chs"), nullptr);
    {
        CStdioFile file(u"out.txt", CFile::modeCreate | CFile::modeWrite);
        // Text mode turns each LF into CR LF on writing, as the raw bytes below show; a null
        // string then adds nothing.
        file.WriteString(u"第一条\n第二条\n");
        file.WriteString(nullptr);
    }
    EXPECT_EQ(ReadRaw("out.txt"), Gbk(u"第一条\r\n第二条\r\n"));
    EXPECT_EQ(ReadLines(u"out.txt"), (std::vector<CString>{u"第一条", u"第二条"}));

    ASSERT_NE(setlocale(LC_CTYPE, "C"), nullptr);
    {
        // typeBinary leaves the LF alone but does not switch off the conversion, so under "C" the
        // text is still written as UTF-8.
        CStdioFile file(u"out.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString(u"第一条\n");
    }
    EXPECT_EQ(ReadRaw("out.txt"), "第一条\n");
}

TEST_F(Locale, ChineseNamesChooseGbkAndOthersUtf8) {
    struct Case {
        const char* name;
        TextEncoding encoding;
    };
    // Chinese is recognised without regard to case and also by a code page or encoding suffix such
    // as .936 or .gbk.
    const Case cases[] = {
        {"chs", TextEncoding::Gbk},       {"CHS", TextEncoding::Gbk},
        {".936", TextEncoding::Gbk},      {"Chinese_China.936", TextEncoding::Gbk},
        {"zh_CN.gbk", TextEncoding::Gbk}, {"C", TextEncoding::Utf8},
        {"", TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        EXPECT_NE(setlocale(LC_CTYPE, c.name), nullptr) << c.name;
        EXPECT_EQ(PlatformLocale::CharacterEncoding(), c.encoding) << c.name;
    }
}

TEST_F(Locale, SaveAndRestoreAroundTheRead) {
    ASSERT_NE(setlocale(LC_CTYPE, "C"), nullptr);
    // The name is copied before the switch, so that it can be handed back afterwards to restore
    // the locale.
    const std::string saved = setlocale(LC_CTYPE, nullptr);
    // The short name is returned exactly as it was given, which lets client code save and restore
    // it.
    EXPECT_STREQ(setlocale(LC_CTYPE, "chs"), "chs");
    EXPECT_STREQ(setlocale(LC_CTYPE, nullptr), "chs");
    EXPECT_EQ(PlatformLocale::CharacterEncoding(), TextEncoding::Gbk);
    EXPECT_NE(setlocale(LC_CTYPE, saved.c_str()), nullptr);
    EXPECT_EQ(PlatformLocale::CharacterEncoding(), TextEncoding::Utf8);
    EXPECT_EQ(std::string(setlocale(LC_CTYPE, nullptr)), saved);

    // A name the machine lacks and that names no Chinese code page fails and changes nothing.
    setlocale(LC_CTYPE, "chs");
    EXPECT_EQ(setlocale(LC_CTYPE, "no_SUCH.locale"), nullptr);
    EXPECT_EQ(PlatformLocale::CharacterEncoding(), TextEncoding::Gbk);
    // Other categories leave the character type alone.
    EXPECT_NE(setlocale(LC_NUMERIC, "C"), nullptr);
    EXPECT_EQ(PlatformLocale::CharacterEncoding(), TextEncoding::Gbk);
}

TEST_F(Locale, WideFormTakesTheClientsLiterals) {
    // The wide calls return wide names but act on the same locale as the narrow ones, so the
    // encoding follows and TearDown can restore it.
    const LPWSTR chosen = _tsetlocale(LC_CTYPE, _T("chs"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(CString(chosen), u"chs");
    EXPECT_EQ(PlatformLocale::CharacterEncoding(), TextEncoding::Gbk);
    EXPECT_EQ(CString(_wsetlocale(LC_CTYPE, nullptr)), u"chs");
    // An unknown name gives null here as in the narrow form.
    EXPECT_EQ(_wsetlocale(LC_CTYPE, u"no_SUCH.locale"), nullptr);
}

TEST_F(CurrentFolder, IsReportedAndChanged) {
    // Lengths are counted in UTF-16 units, so the folder is converted before it is measured.
    const std::u16string folder = Utf8ToUtf16(fs::current_path().string());
    const auto length = static_cast<DWORD>(folder.size());
    // With no buffer the answer is the size needed, including the terminator.
    EXPECT_EQ(GetCurrentDirectory(0, nullptr), length + 1);
    WCHAR small[4] = {u'k', u'e', u'e', u'p'};
    // Four units are too few: the needed size is returned again and the buffer keeps its content.
    EXPECT_EQ(GetCurrentDirectory(4, small), length + 1);
    EXPECT_EQ(small[0], u'k');
    std::vector<WCHAR> exact(length + 1);
    // On success the terminator is not counted, so a result below the buffer size means that the
    // path was stored.
    EXPECT_EQ(GetCurrentDirectory(length + 1, exact.data()), length);
    EXPECT_EQ(CString(exact.data()), folder.c_str());

    fs::create_directories(Folder() / "Games" / "Go");
    EXPECT_TRUE(SetCurrentDirectory(u"Games\\Go"));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), Folder() / "Games" / "Go"));
    EXPECT_FALSE(SetCurrentDirectory(u"no\\such"));
    EXPECT_FALSE(SetCurrentDirectory(nullptr));
    // Neither the missing folder nor the null name may move the process away from the folder set
    // before.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), Folder() / "Games" / "Go"));
}

} // namespace
