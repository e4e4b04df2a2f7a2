// The reference for the solver benchmark: the same levels as SAT (cell-colour and edge variables,
// degree constraints, loop cuts added as cycles show up, one blocking clause for uniqueness),
// solved by Debian's minisat program.
#pragma once

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/Puzzle.h"

namespace lumo::pathgrid::bench {

// Turns a puzzle into clauses over two sets of numbered variables, then counts its solutions by
// running an external solver repeatedly. The constructor writes the fixed rules into clauses_.
// CountSolutions then loops: Run hands all clauses to the solver and reads back a model, Loops
// looks for closed rings in it, and either cuts for those rings or a clause blocking the accepted
// solution are appended before the next run. Clauses are never removed, so an encoder is good for
// one count.
class MinisatEncoder {
 public:
  explicit MinisatEncoder(const tools::Puzzle& p) : p_(p) {
    const int size = p.rows * p.cols;
    const int lines = static_cast<int>(p.lines.size());
    colourVar_.assign(size, -1);
    for (int c = 0; c < size; ++c)
      if (p.IsPlayable(c)) {
        // Numbering starts at 1 because 0 ends a clause in the solver's format. With 3 lines the
        // first playable cell owns variables 1 to 3, the second 4 to 6.
        colourVar_[c] = vars_ + 1;
        vars_ += lines;
      }
    for (int c = 0; c < size; ++c) {
      if (!p.IsPlayable(c)) continue;
      // Looking only right and down lists each neighbouring pair once, with a < b, which Loops
      // relies on. The column test stops a row's last cell from joining the next row's first.
      if (p.Col(c) + 1 < p.cols && p.IsPlayable(c + 1)) edges_.push_back({c, c + 1, ++vars_});
      if (p.Row(c) + 1 < p.rows && p.IsPlayable(c + p.cols)) edges_.push_back({c, c + p.cols, ++vars_});
    }
    std::vector<int> endLine(size, -1);
    for (int i = 0; i < lines; ++i) endLine[p.lines[i].endA] = endLine[p.lines[i].endB] = i;
    std::vector<std::vector<int>> incident(size);
    for (const Edge& e : edges_) {
      incident[e.a].push_back(e.var);
      incident[e.b].push_back(e.var);
    }
    for (int c = 0; c < size; ++c) {
      if (!p.IsPlayable(c)) continue;
      std::vector<int> any;
      for (int k = 0; k < lines; ++k) any.push_back(Colour(c, k));
      clauses_.push_back(any);
      for (int k = 0; k < lines; ++k)
        for (int j = k + 1; j < lines; ++j) clauses_.push_back({-Colour(c, k), -Colour(c, j)});
      if (endLine[c] >= 0) clauses_.push_back({Colour(c, endLine[c])});
      // An end dot has one edge and any other playable cell two, so a solution must cover every
      // playable cell.
      Exactly(incident[c], endLine[c] >= 0 ? 1 : 2);
    }
    for (const Edge& e : edges_)
      for (int k = 0; k < lines; ++k) {
        // A chosen edge forces both its cells to the same colour, which carries a line's colour
        // from dot to dot.
        clauses_.push_back({-e.var, -Colour(e.a, k), Colour(e.b, k)});
        clauses_.push_back({-e.var, Colour(e.a, k), -Colour(e.b, k)});
      }
  }

  ~MinisatEncoder() {
    std::remove((Base() + ".cnf").c_str());
    std::remove((Base() + ".out").c_str());
  }

  // 0, 1 or 2 (= at least two) solutions; `runs` counts the minisat processes started.
  int CountSolutions(int& runs) {
    int found = 0;
    runs = 0;
    for (;;) {
      std::vector<int> model;
      ++runs;
      if (!Run(model)) return found;
      // Edges on a closed loop away from every end dot: cut that loop and ask again.
      std::vector<std::vector<int>> loops = Loops(model);
      if (!loops.empty()) {
        for (const auto& loop : loops) {
          std::vector<int> cut;
          for (int var : loop) cut.push_back(-var);
          clauses_.push_back(cut);
        }
        continue;
      }
      if (++found == 2) return found;
      // Listing only the chosen edges is enough: the fixed degrees give every solution the same
      // number of edges, so a different one must lack at least one of these.
      std::vector<int> block;
      for (const Edge& e : edges_)
        if (model[e.var] > 0) block.push_back(-e.var);
      clauses_.push_back(block);
    }
  }

 private:
  struct Edge {
    int a, b, var;
  };

  int Colour(int cell, int k) const { return colourVar_[cell] + k; }
  static std::string Base() { return "/tmp/pathgrid-minisat-" + std::to_string(::getpid()); }

  void Exactly(const std::vector<int>& vars, int k) {
    const int n = static_cast<int>(vars.size());
    if (n < k) {
      // An empty clause can't be satisfied, so a cell with too few neighbours makes the whole
      // level unsolvable.
      clauses_.push_back({});
      return;
    }
    // At most k: no k + 1 of them together; at least k: no n - k + 1 of them all false.
    for (int mask = 0; mask < (1 << n); ++mask) {
      const int bits = __builtin_popcount(mask);
      if (bits == k + 1) {
        std::vector<int> clause;
        for (int i = 0; i < n; ++i)
          if (mask >> i & 1) clause.push_back(-vars[i]);
        clauses_.push_back(clause);
      }
      if (bits == n - k + 1) {
        std::vector<int> clause;
        for (int i = 0; i < n; ++i)
          if (mask >> i & 1) clause.push_back(vars[i]);
        clauses_.push_back(clause);
      }
    }
  }

  std::vector<std::vector<int>> Loops(const std::vector<int>& model) const {
    const int size = p_.rows * p_.cols;
    std::vector<std::vector<std::pair<int, int>>> adj(size);
    for (const Edge& e : edges_)
      if (model[e.var] > 0) {
        adj[e.a].push_back({e.b, e.var});
        adj[e.b].push_back({e.a, e.var});
      }
    std::vector<char> isEnd(size, 0), seen(size, 0);
    for (const auto& line : p_.lines) isEnd[line.endA] = isEnd[line.endB] = 1;
    std::vector<std::vector<int>> loops;
    for (int c = 0; c < size; ++c) {
      if (seen[c] || adj[c].empty()) continue;
      std::vector<int> stack = {c}, vars;
      bool open = false;
      seen[c] = 1;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        open = open || isEnd[at];
        for (auto [next, var] : adj[at]) {
          // Each edge sits in both cells' lists; this test records it once.
          if (at < next) vars.push_back(var);
          if (!seen[next]) {
            seen[next] = 1;
            stack.push_back(next);
          }
        }
      }
      // Given the degree rules, a connected group without an end dot can only be a ring.
      if (!open) loops.push_back(vars);
    }
    return loops;
  }

  bool Run(std::vector<int>& model) {
    const std::string base = Base();
    {
      // The inner scope closes the file, so it is fully written before the solver opens it.
      std::ofstream cnf(base + ".cnf");
      cnf << "p cnf " << vars_ << " " << clauses_.size() << "\n";
      for (const auto& clause : clauses_) {
        for (int lit : clause) cnf << lit << " ";
        cnf << "0\n";
      }
    }
    const std::string command = "minisat -verb=0 " + base + ".cnf " + base + ".out > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    (void)status;
    std::ifstream out(base + ".out");
    std::string verdict;
    out >> verdict;
    if (verdict != "SAT") return false;
    // Indexed by variable number, with slot 0 unused; a positive entry means true.
    model.assign(vars_ + 1, 0);
    int lit;
    while (out >> lit && lit != 0) model[std::abs(lit)] = lit;
    return true;
  }

  // Held by reference, so the puzzle must outlive the encoder.
  const tools::Puzzle& p_;
  int vars_ = 0;
  std::vector<int> colourVar_;
  std::vector<Edge> edges_;
  std::vector<std::vector<int>> clauses_;
};

}  // namespace lumo::pathgrid::bench
