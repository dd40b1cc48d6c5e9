// The texts of the error numbers and the end-of-run list of the numbers seen.
#include "front_end/diagnostics.h"

#include <algorithm>
#include <array>

namespace w3pc {

namespace {

struct error_message {
  std::int32_t number;
  std::string_view text;
};

// In ascending order of numbers; 400 and 500 share a text.
constexpr std::array<error_message, 148> error_messages{{
    {1, "Error in simple type"},
    {2, "Identifier expected"},
    {3, "'program' expected"},
    {4, "')' expected"},
    {5, "':' expected"},
    {6, "Illegal symbol"},
    {7, "Error in parameter list"},
    {8, "'of' expected"},
    {9, "'(' expected"},
    {10, "Error in type"},
    {11, "'[' expected"},
    {12, "']' expected"},
    {13, "'end' expected"},
    {14, "';' expected"},
    {15, "Integer expected"},
    {16, "'=' expected"},
    {17, "'begin' expected"},
    {18, "Error in declaration part"},
    {19, "Error in field-list"},
    {20, "',' expected"},
    {21, "'.' expected"},
    {50, "Error in constant"},
    {51, "':=' expected"},
    {52, "'then' expected"},
    {53, "'until' expected"},
    {54, "'do' expected"},
    {55, "'to'/'downto' expected"},
    {56, "'if' expected"},
    {57, "'file' expected"},
    {58, "Error in factor"},
    {59, "Error in variable"},
    {101, "Identifier declared twice"},
    {102, "Low bound exceeds highbound"},
    {103, "Identifier is not of appropriate class"},
    {104, "Identifier not declared"},
    {105, "Sign not allowed"},
    {106, "Number expected"},
    {107, "Incompatible subrange types"},
    {109, "Type must not be real"},
    {110, "Tagfield type must be scalar or subrange"},
    {111, "Incompatible with tagfield type"},
    {112, "Index type must not be real"},
    {113, "Index type must be scalar or subrange"},
    {114, "Base type must not be real"},
    {115, "Base type must be scalar or subrange"},
    {116, "Error in type of standard procedure parameter"},
    {117, "Unsatisfied forward reference"},
    {118, "Forward reference type identifier in variable declaration"},
    {119, "Forward declared; repetition of parameter list not allowed"},
    {120, "Function result type must be scalar, subrange or point"},
    {121, "File value parameter not allowed"},
    {122, "Forward declared function; repetition of result type not allowed"},
    {123, "Missing result type in function declaration"},
    {124, "F-format for real only"},
    {125, "Error in type of standard function parameter"},
    {126, "Number of parameters does not agree with declaration"},
    {127, "Illegal parameter substitution"},
    {128, "Result type of parameter function does not agree with declaration"},
    {129, "Type conflict of operands"},
    {130, "Expression is not of set type"},
    {131, "Tests on equality allowed only"},
    {132, "Strict inclusion not allowed"},
    {133, "File comparison not allowed"},
    {134, "Illegal type of operand(s)"},
    {135, "Type of operand must be Boolean"},
    {136, "Set element type must be scalar nr subrange"},
    {137, "Set element types not compatible"},
    {138, "Type of variable is not array"},
    {139, "Index type is not compatible with declaration"},
    {140, "Type of variable is not record"},
    {141, "Type of variable must be file or pointer"},
    {142, "Illegal parameter substitution"},
    {143, "Illegal type of loop control variable"},
    {144, "Illegal type of expression"},
    {145, "Type conflict"},
    {146, "Assignment of files not allowed"},
    {147, "Label type incompatible with selecting expression"},
    {148, "Subrange bounds must be scalar"},
    {149, "Index type must not be integer"},
    {150, "Assignment to standard function is not allowed"},
    {151, "Assignment to formal function is not allowed"},
    {152, "No such field in this record"},
    {153, "Type error in read"},
    {154, "Actual parameter must be a variable"},
    {155, "Control variable must ~ot be declared on intermediate"},
    {156, "Multidefined case label"},
    {157, "Too many cases in case statement"},
    {158, "Missing corresponding variant declaration"},
    {159, "Real or string tagfields not allowed"},
    {160, "Previous declaration was not forward"},
    {161, "Again forward declared"},
    {162, "Parameter size must be constant"},
    {163, "Missing variant in declaration"},
    {164, "Substitution of standard proc/func not allowed"},
    {165, "Multidefined label"},
    {166, "Multideclared label"},
    {167, "Undeclared label"},
    {168, "Undefined label"},
    {169, "Error in base set"},
    {170, "Value parameter expected"},
    {171, "Standard file was redeclared"},
    {172, "Undeclared external file"},
    {173, "Fortran procedure or function expected"},
    {174, "Pascal procedure or function expected"},
    {175, "Missing file \"input\" in program heading"},
    {176, "Missing file \"output\" in program heading"},
    {177, "Assiqnment to function identifier not allowed here"},
    {178, "Multidefined record variant"},
    {179, "X-opt of actual proc/funcdoes not match formal declaration"},
    {180, "Control variable must not be formal"},
    {181, "Constant part of address out of ranqe"},
    {182, "identifier too long"},
    {183, "For index variable must be local to this block"},
    {184, "Interprocedure goto does not reference outter block of destination"},
    {185, "Goto references deeper nested statement"},
    {186, "Label referenced by goto at lesser statement level"},
    {187, "Goto references label in different nested statement"},
    {188, "Label referenced by goto in different nested statement"},
    {189, "Parameter lists of formal and actual parameters not congruous"},
    {190, "File component may not contain other files"},
    {191, "Cannot assign from file or component containing files"},
    {192, "Assignment to function that is not active"},
    {201, "Error in real constant: digit expected"},
    {202, "String constant must not exceed source line"},
    {203, "Integer constant exceeds range"},
    {204, "8 or 9 in octal number"},
    {205, "Zero strinq not allowed"},
    {206, "Integer part of real constant exceeds ranqe"},
    {250, "Too many nestedscopes of identifiers"},
    {251, "Too many nested procedures and/or functions"},
    {252, "Too many forward references of procedure entries"},
    {253, "Procedure too long"},
    {254, "Too many long constants in this procedure"},
    {255, "Too many errors on this source line"},
    {256, "Too many external references"},
    {257, "Too many externals"},
    {258, "Too many local files"},
    {259, "Expression too complicated"},
    {260, "Too many exit labels"},
    {300, "Division by zero"},
    {301, "No case provided for this value"},
    {302, "Index expression out of bounds"},
    {303, "Value to be assigned is out of bounds"},
    {304, "Element expression out of range"},
    {398, "Implementation restriction"},
    {399, "Feature not implemented"},
    {400, "Compiler internal error"},
    {500, "Compiler internal error"},
}};
static_assert(std::is_sorted(error_messages.begin(), error_messages.end(),
                             [](const error_message& a, const error_message& b) { return a.number < b.number; }));

}  // namespace

std::string_view error_text(std::int32_t number) {
  auto it = std::lower_bound(error_messages.begin(), error_messages.end(), number,
                             [](const error_message& m, std::int32_t n) { return m.number < n; });
  if (it == error_messages.end() || it->number != number) return {};
  return it->text;
}

void write_error_text(compiler& c, std::int32_t number) { c.out.text(error_text(number)); }

void write_error_summary(compiler& c) {
  c.out.line_end();
  c.out.text("Errors in program: ");
  c.out.number(c.total_errors);
  c.out.line_end();
  bool heading_pending = true;
  for (std::int32_t n = 1; n <= 500; ++n) {
    if (!c.error_seen[static_cast<std::size_t>(n)]) continue;
    if (heading_pending) {
      c.out.line_end();
      c.out.text("Error numbers in listing:");
      c.out.line_end();
      c.out.text("-------------------------");
      c.out.line_end();
      heading_pending = false;
    }
    c.out.number(n, 3);
    c.out.text("  ");
    write_error_text(c, n);
    c.out.line_end();
  }
  if (!heading_pending) c.out.line_end();
}

}  // namespace w3pc
