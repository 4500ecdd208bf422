// Reads the few opcodes of a liblouis table that define single characters and
// the capital and number signs; everything else (translation rules, contexts)
// is passed over.
#include "louistable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/cp1250.h"

namespace sedma::test {
namespace {

// "\x0061" (also \y and \z with more digits) or a literal UTF-8 character.
char32_t CharacterOperand(const std::string& operand) {
  if (operand.size() > 2 && operand[0] == '\\' && (operand[1] == 'x' || operand[1] == 'y' || operand[1] == 'z')) {
    return static_cast<char32_t>(std::stoul(operand.substr(2), nullptr, 16));
  }
  char32_t codePoint = 0;
  if (DecodeUtf8(operand, codePoint) == 0) throw std::runtime_error("bad character " + operand);
  return codePoint;
}

void ReadInto(LouisTable& table, const std::string& folder, const std::string& name) {
  std::ifstream file(folder + "/" + name);
  if (!file) throw std::runtime_error("cannot read " + folder + "/" + name + " (package liblouis-data)");
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string opcode;
    words >> opcode;
    if (opcode.empty() || opcode[0] == '#') continue;
    if (opcode == "include") {
      std::string included;
      words >> included;
      ReadInto(table, folder, included);
    } else if (opcode == "capsletter") {
      words >> table.capitalSign;
    } else if (opcode == "numsign") {
      words >> table.numberSign;
    } else if (opcode == "litdigit") {
      std::string digit, dots;
      words >> digit >> dots;
      table.digitCells.emplace(digit.at(0), dots);
    } else if (opcode == "base") {
      std::string kind, upper, lower;
      words >> kind >> upper >> lower;
      if (kind == "uppercase") table.lowercaseOf.emplace(CharacterOperand(upper), CharacterOperand(lower));
    } else if (opcode == "lowercase" || opcode == "uppercase" || opcode == "letter" || opcode == "punctuation" ||
               opcode == "sign" || opcode == "math") {
      std::string character, dots;
      words >> character >> dots;
      table.cells.emplace(CharacterOperand(character), dots);
    }
    // Anything else, one-way rules ("nofor", "noback") among them, gives no
    // character its own cell.
  }
}

}  // namespace

LouisTable ReadLouisTable(const std::string& folder, const std::string& name) {
  LouisTable table;
  ReadInto(table, folder, name);
  return table;
}

}  // namespace sedma::test
