/*
 * Carves corridors into a walled board by seeded recursive search, then flags gems on their ends.
 * Generate resets the state and starts CreateEdges at (1, 1); CreateEdges picks a direction and a
 * length, and TryCreateEdge tests the corridor, saves it and calls CreateEdges on its far end.
 * Nodes and edges point to one another with raw pointers, and the two stores own them until the
 * next Generate. The order of random draws decides the board, so adding, dropping or moving a draw
 * changes what a seed gives.
 */
#include "painting/level/grid_generator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/log.h"

namespace painting {

// Bounds and wall tests over the caller's board, held by reference, so that board must outlive the
// generator's use of it. The inner field leaves out a border one cell thick: with a width of 5, x
// runs from 1 to 3.
class GridGenerator::Field {
 public:
  explicit Field(TileDataGrid& tiles) : Tiles(tiles), _width(tiles.width()), _height(tiles.height()) {}

  bool PointInsideField(int x, int y) const { return x >= 1 && y >= 1 && x <= _width - 2 && y <= _height - 2; }
  TileData& GetCell(int x, int y) { return Tiles.at(x, y); }
  bool IsFreeTile(int x, int y) const { return PointInsideField(x, y) && Tiles.at(x, y).IsFree; }

  static void Step(EDirection d, int& dx, int& dy) {
    dx = d == EDirection::Right ? 1 : d == EDirection::Left ? -1 : 0;
    dy = d == EDirection::Up ? 1 : d == EDirection::Down ? -1 : 0;
  }

  bool GetTileData(const TileData& start, EDirection direction, int length, TileData& res) {
    int dx = 0, dy = 0;
    Step(direction, dx, dy);
    const int x = start.xPos + dx * length, y = start.yPos + dy * length;
    if (!PointInsideField(x, y)) return false;
    res = GetCell(x, y);
    return true;
  }

  // The neighbour one step away is outside the inner field or a wall.
  bool IsTileBlocked(const TileData& start, EDirection direction) const {
    int dx = 0, dy = 0;
    Step(direction, dx, dy);
    const int x = start.xPos + dx, y = start.yPos + dy;
    return !PointInsideField(x, y) || !Tiles.at(x, y).IsFree;
  }

  // Every side of `start` but the one back towards where the piece came from is blocked.
  bool IsSafeTileMovement(const TileData& start, EDirection back) const {
    for (EDirection d : {EDirection::Up, EDirection::Down, EDirection::Right, EDirection::Left})
      if (d != back && !IsTileBlocked(start, d)) return false;
    return true;
  }

  TileDataGrid& Tiles;
  int _width;
  int _height;
};

// A corridor end. It holds a copy of its tile from when it was made, so only the position can be
// relied on after carving. Two nodes may share a cell, which is why SameCell compares coordinates.
class GridGenerator::Node {
 public:
  Node(Field* field, const TileData& tileData) : TileData_(tileData), _field(field) {}
  int X() const { return TileData_.xPos; }
  int Y() const { return TileData_.yPos; }
  void AddToEdge(Edge* e) { myEdges.push_back(e); }
  void OnEdgeDestroyed(Edge* e) {
    if (auto it = std::find(myEdges.begin(), myEdges.end(), e); it != myEdges.end()) myEdges.erase(it);
  }
  bool SameCell(const Node& o) const { return X() == o.X() && Y() == o.Y(); }

  TileData TileData_;
  Field* _field;
  std::vector<Edge*> myEdges;
};

class GridGenerator::Edge {
 public:
  // Construction links the edge to both ends at once, before it has been accepted; a refused edge
  // has to be undone with Destroy.
  Edge(Field* field, Node* node1, Node* node2) : Node1(node1), Node2(node2), _field(field) {
    Node1->AddToEdge(this);
    Node2->AddToEdge(this);
  }

  // Must run before the Contains tests, which read these bounds. Ends (1, 1) and (4, 1) give x
  // from 1 to 4 and block nodes at (0, 1) and (5, 1), the walls that stop the piece at either end.
  void CalculateDimensions(GridGenerator& owner) {
    IsHorizontal = Node1->Y() == Node2->Y();
    if (IsHorizontal) {
      xMin = std::min(Node1->X(), Node2->X());
      xMax = std::max(Node1->X(), Node2->X());
      yMin = yMax = Node1->Y();
      blockNode1 = owner.CreateNode(TileData(xMin - 1, yMin));
      blockNode2 = owner.CreateNode(TileData(xMax + 1, yMin));
    } else {
      yMin = std::min(Node1->Y(), Node2->Y());
      yMax = std::max(Node1->Y(), Node2->Y());
      xMin = xMax = Node1->X();
      blockNode1 = owner.CreateNode(TileData(xMin, yMin - 1));
      blockNode2 = owner.CreateNode(TileData(xMin, yMax + 1));
    }
  }

  void Destroy() {
    Node1->OnEdgeDestroyed(this);
    Node2->OnEdgeDestroyed(this);
  }

  bool Contains(const Node& n) const {
    if (n.Y() == Node1->Y() && n.Y() == Node2->Y()) return xMin <= n.X() && n.X() <= xMax;
    if (n.X() == Node1->X() && n.X() == Node2->X()) return yMin <= n.Y() && n.Y() <= yMax;
    return false;
  }

  bool Contains(const Edge& e) const {
    if (IsHorizontal != e.IsHorizontal) return false;
    if (IsHorizontal) return e.xMin >= xMin && xMax >= e.xMax && e.yMin == yMin;
    return e.yMin >= yMin && yMax >= e.yMax && e.xMin == xMin;
  }

  // True when this edge would run through a wall that ends a slide along `e`.
  bool ContainsBlockNodes(const Edge& e) const { return Contains(*e.blockNode1) || Contains(*e.blockNode2); }

  // Depth first over the corridors met at each end; `stamp` marks the visited ones.
  bool HasPathTo(const Edge& target, unsigned stamp) {
    if (target.Contains(*Node1) || target.Contains(*Node2)) return true;
    // Marked before going deeper, since the edge lists at both ends lead back to this one.
    visited = stamp;
    return HasNodePathTo(*Node1, target, stamp) || HasNodePathTo(*Node2, target, stamp);
  }
  static bool HasNodePathTo(const Node& node, const Edge& target, unsigned stamp) {
    for (Edge* e : node.myEdges)
      if (e->visited != stamp && e->HasPathTo(target, stamp)) return true;
    return false;
  }

  bool SameAs(const Edge& o) const {
    return (Node1 == o.Node1 && Node2 == o.Node2) || (Node1 == o.Node2 && Node2 == o.Node1);
  }

  Node* Node1;
  Node* Node2;
  bool IsHorizontal = false;
  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  Node* blockNode1 = nullptr;
  Node* blockNode2 = nullptr;
  Field* _field;
  unsigned visited = 0;
};

GridGenerator::GridGenerator() = default;
GridGenerator::~GridGenerator() = default;

EDirection GridGenerator::GetOppositeDirection(EDirection direction) {
  switch (direction) {
    case EDirection::Up:
      return EDirection::Down;
    case EDirection::Down:
      return EDirection::Up;
    case EDirection::Right:
      return EDirection::Left;
    case EDirection::Left:
      return EDirection::Right;
    default:
      engine::Log::Error("No opposite of None");
      return EDirection::None;
  }
}

bool GridGenerator::IsHorizontal(EDirection direction) {
  if (direction == EDirection::None) engine::Log::Error("None has no axis");
  return direction == EDirection::Right || direction == EDirection::Left;
}

GridGenerator::Node* GridGenerator::CreateNode(const TileData& tileData) {
  // The store holds pointers, so its growth doesn't move a node and the returned address stays
  // valid.
  nodeStore_.push_back(std::make_unique<Node>(_field.get(), tileData));
  return nodeStore_.back().get();
}

void GridGenerator::Generate(int seed, int minLength, int maxLength, int targetEdges, TileDataGrid& tileDatas) {
  _allEdges.clear();
  _allNodes.clear();
  edgeStore_.clear();
  nodeStore_.clear();
  _edgeTries = 0;
  _field = std::make_unique<Field>(tileDatas);
  _minLength = minLength;
  _maxLength = maxLength;
  _targetEdges = targetEdges;
  if (maxLength < minLength) {
    engine::Log::Error("Corridor lengths refused: the longest (" + std::to_string(maxLength) +
                       ") is below the shortest (" + std::to_string(minLength) + ")");
    return;
  }
  if (tileDatas.width() < 3 || tileDatas.height() < 3) return;  // no inner field to carve
  Node* start = CreateNode(tileDatas.at(1, 1));
  _randomizer = std::make_unique<engine::SystemRandom>(seed);
  CreateEdges(start);
  CreateGems();
}

EDirection GridGenerator::GetRandomDirection() {
  const int draw = _randomizer->Next(0, 4);
  if (draw == 4) engine::Log::Error("WTF");
  return static_cast<EDirection>(draw);
}

void GridGenerator::CreateEdges(Node* node) {
  // The first corridor's start node uses both passes: a free direction, then a right-angle turn
  // once the chain from the first pass has finished. A far end arrives with one edge, so a turn
  // made in pass one leaves two and pass two returns; a failed pass one gets a second draw.
  for (int pass = 0; pass < 2; ++pass) {
    if (EdgesLeft() <= 0) return;
    EDirection direction;
    if (node->myEdges.empty()) {
      direction = GetRandomDirection();
    } else if (node->myEdges.size() == 1) {
      const bool coin = _randomizer->Next(100) > 49;
      if (node->myEdges.front()->IsHorizontal)
        direction = coin ? EDirection::Down : EDirection::Up;
      else
        direction = coin ? EDirection::Left : EDirection::Right;
    } else {
      return;
    }
    const int length = _randomizer->Next(_minLength, _maxLength);
    bool made = false;
    // A draw of 5 with a minimum of 3 tries 5, 4 and 3 this way, then the same lengths the
    // opposite way.
    for (int len = length; len >= _minLength && !made; --len) made = TryCreateEdge(node, direction, len);
    const EDirection opposite = GetOppositeDirection(direction);
    for (int len = length; len >= _minLength && !made; --len) made = TryCreateEdge(node, opposite, len);
  }
}

bool GridGenerator::TryCreateEdge(Node* startNode, EDirection direction, int length) {
  TileData target;
  if (!_field->GetTileData(startNode->TileData_, direction, length, target)) return false;
  // A wall ahead makes the piece stop at the far end; walls at the sides keep that end from
  // touching another corridor.
  if (!_field->IsSafeTileMovement(target, GetOppositeDirection(direction))) return false;
  Node* endNode = CreateNode(target);
  for (Edge* saved : _allEdges)
    if (saved->Contains(*endNode)) return false;
  ++_edgeTries;
  edgeStore_.push_back(std::make_unique<Edge>(_field.get(), startNode, endNode));
  Edge* edge = edgeStore_.back().get();
  edge->CalculateDimensions(*this);
  for (Edge* another : _allEdges) {
    const bool connected = edge->HasPathTo(*another, ++searchStamp_);
    // Refused when it is cut off from a saved corridor, lies wholly inside one, or would open a
    // wall that one needs for its stop.
    if (!connected || another->Contains(*edge) || edge->ContainsBlockNodes(*another)) {
      // Unlinking restores the start node's edge count, by which CreateEdges picks its next
      // direction.
      edge->Destroy();
      return false;
    }
  }
  // Saved before the recursion, so deeper calls see the carved cells and EdgesLeft counts this
  // one.
  SaveEdge(edge);
  CreateEdges(endNode);
  return true;
}

void GridGenerator::SaveEdge(Edge* edge) {
  for (Edge* saved : _allEdges)
    if (saved->SameAs(*edge)) {
      engine::Log::Error("WTF");
      return;
    }
  _allEdges.push_back(edge);
  if (edge->IsHorizontal) {
    for (int x = edge->xMin; x <= edge->xMax; ++x) _field->GetCell(x, edge->Node1->Y()).IsFree = true;
  } else {
    for (int y = edge->yMin; y <= edge->yMax; ++y) _field->GetCell(edge->Node1->X(), y).IsFree = true;
  }
  for (Node* n : {edge->Node1, edge->Node2}) {
    // Ends are listed once per cell: (1, 1) to (4, 1) and (4, 1) to (4, 3) give three entries,
    // which keeps the gem draws even.
    const bool listed = std::any_of(_allNodes.begin(), _allNodes.end(), [n](const Node* o) { return o->SameCell(*n); });
    if (!listed) _allNodes.push_back(n);
  }
}

void GridGenerator::CreateGems() {
  // With no corridor there is no end to put a gem on: drawing from an empty list would index nothing.
  if (_allNodes.empty()) return;
  int gems = 0;
  // A draw that hits a flagged cell is spent. The limit of 100 ends the loop when there are fewer
  // than three ends, as with a single corridor.
  for (int draw = 0; draw < 100 && gems < 3; ++draw) {
    const Node* node = _allNodes[static_cast<size_t>(_randomizer->Next(0, static_cast<int>(_allNodes.size())))];
    TileData& cell = _field->GetCell(node->X(), node->Y());
    if (cell.SpawnWithGem) continue;
    cell.SpawnWithGem = true;
    ++gems;
  }
}

std::vector<GridGenerator::Corridor> GridGenerator::Corridors() const {
  std::vector<Corridor> out;
  for (const Edge* e : _allEdges) out.push_back({e->Node1->X(), e->Node1->Y(), e->Node2->X(), e->Node2->Y()});
  return out;
}

std::vector<TileData> GridGenerator::NodeCells() const {
  std::vector<TileData> out;
  // Read from the board, since the node's own copy misses the carving and the gem flag.
  for (const Node* n : _allNodes) out.push_back(_field->Tiles.at(n->X(), n->Y()));
  return out;
}

}  // namespace painting
