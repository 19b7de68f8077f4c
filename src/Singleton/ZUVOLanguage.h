// Text lookup by id. Holds the simplified table (language type 1) and the
// traditional table (type 2); screens ask ZUVOGetLanguage(id). An id the
// table lacks yields "[id]", so the gap shows on screen, and is logged once.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Language/LanguageTable.h"

class ZUVOLanguage {
public:
    // The client's one TTF font.
    static constexpr const char* SimpleChineseTTF = "STXINWEI.TTF";

    static ZUVOLanguage& getInstance();
    // Drops the instance; the next getInstance() reads the tables again.
    static void resetInstance();

    std::string getLanguage(const std::string& id);

    // 1 simplified, 2 traditional.
    int languageType = 1;

    const LanguageTable& simpleChinese() const { return simpleChinese_; }
    const LanguageTable& traditionalChinese() const { return traditionalChinese_; }

private:
    ZUVOLanguage();
    void init();

    LanguageTable simpleChinese_;
    LanguageTable traditionalChinese_;
    std::set<std::string> reportedMissing_;
};

std::string ZUVOGetLanguage(const std::string& id);

// One value for a text template: "%d" takes the whole part of a number (a
// text as it stands), "%s" a text or a number in its shortest form. Whole
// numbers given as such are kept exactly; a "%d" of a number beyond int64_t
// shows the range's nearest end, and NaN shows 0.
struct FormatArg {
    FormatArg(const std::string& s) : text(s), isNumber(false) {}
    FormatArg(const char* s) : text(s), isNumber(false) {}
    FormatArg(int v) : number(v), whole(v) {}
    FormatArg(long v) : number(static_cast<double>(v)), whole(v) {}
    FormatArg(long long v) : number(static_cast<double>(v)), whole(v) {}
    FormatArg(double v) : number(v) {}

    std::string text;
    double number = 0;
    std::optional<int64_t> whole;
    bool isNumber = true;
};

// Fills "%d" and "%s" in order; "%%" is a percent sign. A placeholder
// without a value is left out, and values beyond the placeholders are
// ignored, so a caller passing too few or too many values is safe.
std::string ZUVOFormatText(const std::string& templ, const std::vector<FormatArg>& args);
