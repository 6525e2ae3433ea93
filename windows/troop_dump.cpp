/*
 * Formats one troop record as ten lines of text, with headings at even indexes and values at odd
 * ones, and parses the number that picks the record. A refused text parses to 0, which
 * TroopDumpLines answers with ten empty strings, so bad input needs no separate error path.
 * Heading literals and value formats form pairs: a field added to one must be added to the other
 * at the same place and width.
 */
#include "windows/troop_dump.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "data/force_tables.h"
#include "data/master_tables.h"
#include "plat/sjis.h"

namespace {

constexpr int kNameBytes = 16;

std::string Format(const char* format, ...)
{
    // A row longer than 255 bytes is cut, because vsnprintf stops at the buffer size and still
    // terminates the text.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

/// The name padded to 16 bytes as the game's `%-16s` counts them, then as UTF-8.
std::string PaddedName(const char* field)
{
    // Padding is done on the Shift-JIS bytes, where a double-byte character counts as two. After
    // conversion to UTF-8 the byte count differs and the column would shift. strnlen is needed
    // because a name that uses all 16 bytes has no terminator.
    std::string sjis(plat::CutSjis(std::string_view(field, strnlen(field, kNameBytes)), kNameBytes));
    sjis.resize(kNameBytes, ' ');
    return plat::SjisToUtf8(sjis);
}

// Reads a raw byte as signed, so 255 prints as -1.
int Signed(std::uint8_t byte) { return std::int8_t(byte); }

std::string MemberLine(const Troop& t)
{
    int hp[kMaxByteMembers] = {};
    // The size of umax decides which member form the record has, and so how many slots may be
    // read. Slots past the smaller form print as the initial 0.
    const bool bytes = t.umax > kMaxWordMembers;
    for (int m = 0; m < (bytes ? kMaxByteMembers : kMaxWordMembers); ++m)
        hp[m] = GetMemberHP(t, m);
    return Format("%3d %3d %3d %3d %3d %3d %3d %3d %3d %3d", hp[0], hp[1], hp[2], hp[3], hp[4], hp[5], hp[6], hp[7],
                  hp[8], hp[9]);
}

}  // namespace

std::array<std::string, kTroopDumpLines> TroopDumpLines(int troopNo)
{
    std::array<std::string, kTroopDumpLines> lines;
    if (!IsTroopNo(troopNo))
        return lines;
    const Troop& t = Troops[troopNo - 1];
    const Mark& mark = MarkAt(t.mk);
    // Each Japanese character takes two columns in a fixed-width font, so 陣営NO is six wide and
    // matches %6d.
    lines[0] = "Ptno 陣営NO 隊長NO 兵器NO 軍団NO mk 方向 高度  x  y sight look level exp name        ";
    lines[1] = Format("%4d %6d %6d %6d %6d %2d %4d %4d %2d %2d %5x %4x %5d %3d %s", troopNo, t.camp, t.pilot,
                      t.unitType, t.division, t.mk, Signed(t.facing), t.altitude, t.x, t.y, t.sight, t.look,
                      t.level, t.exp, PaddedName(TroopNames[troopNo - 1].name).c_str());
    lines[2] = "flag df_mv_mx df_at_mx bdf mv_ct sscf sscn shilet nn_st nt_st rd_st sr_st";
    lines[3] = Format("%4x %8d %8d %3x %3d %4x %4x %6d %5d %5d %5d %5d", t.flag, t.df_mv_mx, t.df_at_mx, t.bdf,
                      t.mv_ct, t.sscf, t.sscn, t.shilet, t.nn_st, t.nt_st, t.rd_st, t.sr_st);
    lines[4] = "疲労 armer pack def_fuel fuel mv_mx at_mx b1 b2 b3 b4 b5 t1 t2 t3 t4 t5 ";
    lines[5] = Format("%4d %5d %4d %8d %4d %5d %5d %2d %2d %2d %2d %2d %2x %2x %2x %2x %2x ", t.fatigue, t.armer,
                      t.pack, t.def_fuel, t.fuel, t.mv_mx, t.at_mx, t.b[0], t.b[1], t.b[2], t.b[3], t.b[4], t.t[0],
                      t.t[1], t.t[2], t.t[3], t.t[4]);
    lines[6] = "bmx  cmx cyf trcno cytbl cyno atof cmd taget mx my umax unum defHP mf1 mf2";
    lines[7] = Format("%3d  %3d %3x %4d %5d %4d %4d %3d %5d %2d %2d %4d %4d %5d %3x %3x", t.bmx, t.cmx, t.cyf,
                      t.trcno, t.cytbl, t.cyno, 0, Signed(t.cmd), t.taget, Signed(t.mx), Signed(t.my), t.umax,
                      t.unum, t.defHP, mark.mf1, mark.mf2);
    lines[8] = "hp0 hp1 hp2 hp3 hp4 hp5 hp6 hp7 hp8 hp9";
    lines[9] = MemberLine(t);
    return lines;
}

int ParseTroopDumpNumber(const std::string& text)
{
    // Nine digits give at most 999999999, which fits an int; a tenth could overflow the sum below.
    if (text.empty() || text.size() > 9)
        return 0;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        // "47" gives 4 after the first digit, then 4 * 10 + 7 = 47.
        value = value * 10 + (c - '0');
    }
    return value;
}
