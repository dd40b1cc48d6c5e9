// The vocabulary of the intermediate code: the instructions of the stack
// machine and the run-time routines that csp calls, each with the
// mnemonic that heads its line and its change of the stack depth.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace w3pc {

// Numbered 0..74 in this order; mnemonics that are C++ keywords carry a
// trailing underscore.
enum class opcode : std::uint8_t {
  abi, abr, adi, adr, and_, dif, dvi, dvr, eof, flo,
  flt, inn, int_, ior, mod, mpi, mpr, ngi, ngr, not_,
  odd, sbi, sbr, sgs, sqi, sqr, sto, trc, uni, stp,
  csp, dec, ent, fjp, inc, ind, ixa, lao, lca, ldo,
  mov, mst, ret, sro, xjp, chk, cup, equ, geq, grt,
  lda, ldc, leq, les, lod, neq, str, ujp, ord, chr,
  ujc, rnd, pck, upk, rgs, fbv, ipj, cip, lpa, efb,
  fvb, dmp, swp, tjp, lip,
};

// The operands of csp, numbered 1..39 in this order. 15..20 are also the
// entry labels of the predeclared sin, cos, exp, sqrt, ln and arctan.
enum class standard_routine : std::uint8_t {
  get = 1, put, rdi, rdr, rdc, wri, wro, wrr, wrc, wrs,
  pak, new_, rst, eln, sin, cos, exp, sqt, log, atn,
  rln, wln, sav, pag, rsf, rwf, wrb, wrf, dsp, wbf,
  wbi, wbr, wbc, wbb, rbf, rsb, rwb, gbf, pbf,
};

// A mnemonic is a blank and three lower-case letters; the blank begins
// every instruction line.
struct instruction_info {
  opcode op;
  std::string_view mnemonic;
  std::int32_t stack_effect;  // added to the stack depth after the instruction
};

struct standard_routine_info {
  standard_routine routine;
  std::string_view mnemonic;
  std::int32_t stack_effect;  // replaces csp's own entry
};

inline constexpr std::size_t opcode_count = 75;
inline constexpr std::size_t standard_routine_count = 39;

// Indexed by opcode. csp's 0 is never accounted: its routine's effect is.
inline constexpr std::array<instruction_info, opcode_count> instruction_table{{
    {opcode::abi, " abi", 0},  {opcode::abr, " abr", 0},  {opcode::adi, " adi", -1},
    {opcode::adr, " adr", -1}, {opcode::and_, " and", -1}, {opcode::dif, " dif", -1},
    {opcode::dvi, " dvi", -1}, {opcode::dvr, " dvr", -1}, {opcode::eof, " eof", 0},
    {opcode::flo, " flo", 0},  {opcode::flt, " flt", 0},  {opcode::inn, " inn", -1},
    {opcode::int_, " int", -1}, {opcode::ior, " ior", -1}, {opcode::mod, " mod", -1},
    {opcode::mpi, " mpi", -1}, {opcode::mpr, " mpr", -1}, {opcode::ngi, " ngi", 0},
    {opcode::ngr, " ngr", 0},  {opcode::not_, " not", 0}, {opcode::odd, " odd", 0},
    {opcode::sbi, " sbi", -1}, {opcode::sbr, " sbr", -1}, {opcode::sgs, " sgs", 0},
    {opcode::sqi, " sqi", 0},  {opcode::sqr, " sqr", 0},  {opcode::sto, " sto", -2},
    {opcode::trc, " trc", 0},  {opcode::uni, " uni", -1}, {opcode::stp, " stp", 0},
    {opcode::csp, " csp", 0},  {opcode::dec, " dec", 0},  {opcode::ent, " ent", 0},
    {opcode::fjp, " fjp", -1}, {opcode::inc, " inc", 0},  {opcode::ind, " ind", 0},
    {opcode::ixa, " ixa", -1}, {opcode::lao, " lao", 1},  {opcode::lca, " lca", 1},
    {opcode::ldo, " ldo", 1},  {opcode::mov, " mov", -2}, {opcode::mst, " mst", 0},
    {opcode::ret, " ret", 0},  {opcode::sro, " sro", -1}, {opcode::xjp, " xjp", -1},
    {opcode::chk, " chk", 0},  {opcode::cup, " cup", 0},  {opcode::equ, " equ", -1},
    {opcode::geq, " geq", -1}, {opcode::grt, " grt", -1}, {opcode::lda, " lda", 1},
    {opcode::ldc, " ldc", 1},  {opcode::leq, " leq", -1}, {opcode::les, " les", -1},
    {opcode::lod, " lod", 1},  {opcode::neq, " neq", -1}, {opcode::str, " str", -1},
    {opcode::ujp, " ujp", 0},  {opcode::ord, " ord", 0},  {opcode::chr, " chr", 0},
    {opcode::ujc, " ujc", 0},  {opcode::rnd, " rnd", 0},  {opcode::pck, " pck", -3},
    {opcode::upk, " upk", -3}, {opcode::rgs, " rgs", -1}, {opcode::fbv, " fbv", 0},
    {opcode::ipj, " ipj", 0},  {opcode::cip, " cip", -1}, {opcode::lpa, " lpa", 2},
    {opcode::efb, " efb", 0},  {opcode::fvb, " fvb", -1}, {opcode::dmp, " dmp", -1},
    {opcode::swp, " swp", 0},  {opcode::tjp, " tjp", -1}, {opcode::lip, " lip", 2},
}};

// Routine r is at index r - 1.
inline constexpr std::array<standard_routine_info, standard_routine_count> standard_routine_table{{
    {standard_routine::get, " get", -1}, {standard_routine::put, " put", -1},
    {standard_routine::rdi, " rdi", -1}, {standard_routine::rdr, " rdr", -1},
    {standard_routine::rdc, " rdc", -1}, {standard_routine::wri, " wri", -2},
    {standard_routine::wro, " wro", -3}, {standard_routine::wrr, " wrr", -2},
    {standard_routine::wrc, " wrc", -2}, {standard_routine::wrs, " wrs", -3},
    {standard_routine::pak, " pak", 0},  {standard_routine::new_, " new", -2},
    {standard_routine::rst, " rst", -1}, {standard_routine::eln, " eln", 0},
    {standard_routine::sin, " sin", 0},  {standard_routine::cos, " cos", 0},
    {standard_routine::exp, " exp", 0},  {standard_routine::sqt, " sqt", 0},
    {standard_routine::log, " log", 0},  {standard_routine::atn, " atn", 0},
    {standard_routine::rln, " rln", 0},  {standard_routine::wln, " wln", 0},
    {standard_routine::sav, " sav", -1}, {standard_routine::pag, " pag", -1},
    {standard_routine::rsf, " rsf", -1}, {standard_routine::rwf, " rwf", -1},
    {standard_routine::wrb, " wrb", -2}, {standard_routine::wrf, " wrf", -3},
    {standard_routine::dsp, " dsp", -2}, {standard_routine::wbf, " wbf", -2},
    {standard_routine::wbi, " wbi", -1}, {standard_routine::wbr, " wbr", -1},
    {standard_routine::wbc, " wbc", -1}, {standard_routine::wbb, " wbb", -1},
    {standard_routine::rbf, " rbf", -2}, {standard_routine::rsb, " rsb", -1},
    {standard_routine::rwb, " rwb", -1}, {standard_routine::gbf, " gbf", -2},
    {standard_routine::pbf, " pbf", -2},
}};

static_assert(instruction_table.size() == 75);
static_assert(standard_routine_table.size() == 39);
static_assert(static_cast<std::size_t>(opcode::lip) + 1 == opcode_count);
static_assert(static_cast<std::size_t>(standard_routine::pbf) == standard_routine_count);

constexpr const instruction_info& instruction_of(opcode op) {
  return instruction_table[static_cast<std::size_t>(op)];
}
constexpr std::string_view instruction_mnemonic(opcode op) { return instruction_of(op).mnemonic; }
constexpr std::int32_t instruction_stack_effect(opcode op) { return instruction_of(op).stack_effect; }

// Whether n numbers a standard routine (csp's operand arrives as a number).
constexpr bool is_standard_routine_number(std::int32_t n) {
  return n >= 1 && n <= static_cast<std::int32_t>(standard_routine_count);
}
constexpr const standard_routine_info& standard_routine_of(standard_routine r) {
  return standard_routine_table[static_cast<std::size_t>(r) - 1];
}
constexpr std::string_view standard_routine_mnemonic(standard_routine r) {
  return standard_routine_of(r).mnemonic;
}
constexpr std::int32_t standard_routine_stack_effect(standard_routine r) {
  return standard_routine_of(r).stack_effect;
}

}  // namespace w3pc
