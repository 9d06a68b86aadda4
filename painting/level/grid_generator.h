#pragma once
// Carves a playable board out of an all-wall one from a seed: a depth-first
// chain of straight corridors from (1, 1), each turning at a right angle
// from the one before and each ending where the sliding piece stops (a wall
// ahead and on both sides when it was made), then up to three gem flags on
// corridor ends. The draws follow the seeded subtractive generator exactly,
// so a seed always gives the same board.

#include <memory>
#include <vector>

#include "core/layout/direction.h"
#include "engine/random/random.h"
#include "painting/level/tile_data.h"

namespace painting {

class GridGenerator {
 public:
  // A saved corridor, by its two ends, for checks and tools.
  struct Corridor {
    int x1, y1, x2, y2;
  };

  // Carves `tileDatas` in place. A maximum length below the minimum is
  // refused (logged, nothing carved); a board where no corridor fits stays
  // all wall and gets no gems.
  void Generate(int seed, int minLength, int maxLength, int targetEdges, TileDataGrid& tileDatas);

  int EdgesLeft() const { return _targetEdges - static_cast<int>(_allEdges.size()); }
  std::vector<Corridor> Corridors() const;
  // Corridor ends in the order they were saved.
  std::vector<TileData> NodeCells() const;

  static EDirection GetOppositeDirection(EDirection direction);
  static bool IsHorizontal(EDirection direction);

  class Field;
  class Node;
  class Edge;

 private:
  Node* CreateNode(const TileData& tileData);
  void CreateEdges(Node* startNode);
  bool TryCreateEdge(Node* startNode, EDirection direction, int length);
  void SaveEdge(Edge* edge);
  void CreateGems();
  EDirection GetRandomDirection();

  int _minLength = 0;
  int _maxLength = 0;
  int _targetEdges = 0;
  int _edgeTries = 0;
  std::unique_ptr<Field> _field;
  std::vector<Node*> _allNodes;
  std::vector<Edge*> _allEdges;
  std::unique_ptr<engine::SystemRandom> _randomizer;
  // Every node and edge made during one Generate, saved or not.
  std::vector<std::unique_ptr<Node>> nodeStore_;
  std::vector<std::unique_ptr<Edge>> edgeStore_;
  unsigned searchStamp_ = 0;

 public:
  ~GridGenerator();
  GridGenerator();
  GridGenerator(const GridGenerator&) = delete;
  GridGenerator& operator=(const GridGenerator&) = delete;
};

}  // namespace painting
