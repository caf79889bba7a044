/*
 * Checks the escaping of single cells, the path of the exported file, and a whole file as Python's
 * csv module reads it back. The last test needs python3 and compares the cells as hex digits, so
 * line breaks and bytes above 0x7F pass through the pipe unharmed.
 */
#include "controls/ListCsv.h"

#include "tests/support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

TEST(ListCsv, CellsAreQuotedOnlyWhenTheyMustBe)
{
    EXPECT_EQ(CsvCell("Needles"), "Needles");
    EXPECT_EQ(CsvCell("50\xB0 40'.000N"), "50\xB0 40'.000N");
    EXPECT_EQ(CsvCell("Hurst, Narrows"), "\"Hurst, Narrows\"");
    EXPECT_EQ(CsvCell("the \"Bridge\" buoy"), "\"the \"\"Bridge\"\" buoy\"");
    EXPECT_EQ(CsvCell("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(CsvCell(" padded "), "\" padded \"");
    EXPECT_EQ(CsvCell(""), "");
    // Numbers stay numbers; text a spreadsheet would run as a formula does not.
    EXPECT_EQ(CsvCell("-12.5"), "-12.5");
    EXPECT_EQ(CsvCell("+3"), "+3");
    // Both rules meet here: the equals sign brings the apostrophe, and the inner quotes bring the
    // quoting and doubling.
    EXPECT_EQ(CsvCell("=HYPERLINK(\"x\")"), "\"'=HYPERLINK(\"\"x\"\")\"");
    EXPECT_EQ(CsvCell("@SUM(A1)"), "'@SUM(A1)");
    EXPECT_EQ(CsvCell("-see notes"), "'-see notes");
    // Long cells are written whole.
    EXPECT_EQ(CsvCell(std::string(100, 'x')).size(), 100u);
}

TEST(ListCsv, PathTakesTheCsvExtension)
{
    EXPECT_EQ(CsvPathFor("/data/routes/Solent.txt"), "/data/routes/Solent.CSV");
    EXPECT_EQ(CsvPathFor("/data/routes/Solent"), "/data/routes/Solent.CSV");
    // The extension is replaced even when it differs only in case.
    EXPECT_EQ(CsvPathFor("/data/routes/Solent.csv"), "/data/routes/Solent.CSV");
}

TEST(ListCsv, PythonsCsvReaderGetsTheSameCells)
{
    quorl::test::TempDir dir;
    // Together the cells cover non-ASCII bytes, a comma, quotes, a line break, an empty cell,
    // padding and signed numbers.
    const CsvRows rows = {
        {"Needles Fairway", "50\xB0 38'.200N", "001\xB0 38'.900W", "-12.5"},
        {"Hurst, Narrows", "the \"Bridge\"", "two\r\nlines", ""},
        {"caf\xE9 \x80 5", std::string(100, 'y'), " padded ", "+3"},
    };
    const std::string path = dir.folder() + "List.txt";
    ASSERT_TRUE(ExportRowsToCsv(path, rows));
    const std::string file = dir.folder() + "List.CSV";
    // The first cell's 15 characters, the comma and the first digit of the next cell make 17, so
    // neither cell was quoted.
    EXPECT_EQ(quorl::test::ReadFileBytes(file).substr(0, 17), "Needles Fairway,5");

    // Read back by Python's csv module (Windows-1252), one cell per line, hex-encoded.
    const std::string command = "python3 -c \"import csv,sys\n"
                                "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                "    for row in csv.reader(f):\n"
                                "        print('|'.join(c.encode('cp1252').hex() for c in row))\" " +
                                file;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // A Python error shows as a non-zero exit status and stops the test before the comparison.
    ASSERT_EQ(pclose(pipe), 0);

    std::string expected;
    // The same form as the script prints: the cell "+3" becomes 2b33.
    for (const auto& row : rows) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (k)
                expected += '|';
            for (unsigned char c : row[k]) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", c);
                expected += hex;
            }
        }
        expected += '\n';
    }
    EXPECT_EQ(output, expected);
}
