/*
 * Gives a battlefield object its shared base behaviour: binding to a type, finding its cell in the
 * terrain grid, and measuring distance and bearing to a point. The typed init stores the type
 * pointer and destroy hands that one use back to the type manager. Because destroy then nulls the
 * pointer, an explicit call followed by the destructor returns the use once. The geometry reads
 * position and changes nothing in the object.
 */
#include "world/GameObject.h"

#include <cmath>

#include "render/Terrain.h"
#include "world/ObjectType.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

GameObject::~GameObject() { GameObject::destroy(); }

int32_t GameObject::init(ObjectType* newType) {
  objectClass = GameObjectClass;
  type = newType;
  alignment = newType != nullptr ? newType->Alignment : 0;
  return 0;
}

// Drops the type pointer without handing its use back, so it suits an object that holds no type
// yet.
int32_t GameObject::init() {
  BaseObject::init();
  objectClass = GameObjectClass;
  type = nullptr;
  position = vector_3d();
  selected = 0;
  status = 0;
  alignment = 0;
  return 0;
}

void GameObject::destroy() {
  // The type counts one use per object made from it; the last one may free it.
  if (type != nullptr && objectTypeManager != nullptr)
    objectTypeManager->remove(type);
  type = nullptr;
}

void GameObject::getBlockAndVertexNumber(int32_t& block, int32_t& vertex) {
  block = -1;
  vertex = -1;
  const double side = Terrain::metersPerVertex;
  const int64_t half = Terrain::verticesMapSide;
  const int64_t perBlock = Terrain::verticesBlockSide;
  // The negated comparison also rejects a NaN side. An early return leaves both answers at -1.
  if (!(side > 0.0) || half <= 0 || perBlock <= 0 || !std::isfinite(position.x) ||
      !std::isfinite(position.y))
    return;
  // Vertex columns run east from the map's west edge, rows south from its north edge; the
  // map's centre is the world origin.
  const double columnAt = std::floor(position.x / side) + static_cast<double>(half);
  // A point at y 0 falls in row half - 1 and one just south of it in row half.
  const double rowAt = static_cast<double>(half) - std::floor(position.y / side) - 1.0;
  // The range is tested in doubles, since converting an out-of-range double to an integer is
  // undefined.
  if (columnAt < 0.0 || rowAt < 0.0 || columnAt >= 2.0 * static_cast<double>(half) ||
      rowAt >= 2.0 * static_cast<double>(half))
    return;
  const int64_t column = static_cast<int64_t>(columnAt);
  const int64_t row = static_cast<int64_t>(rowAt);
  const int64_t blockColumn = column / perBlock;
  const int64_t blockRow = row / perBlock;
  if (blockColumn >= Terrain::blocksMapSide || blockRow >= Terrain::blocksMapSide)
    return;
  block = static_cast<int32_t>(blockRow * Terrain::blocksMapSide + blockColumn);
  // Vertices are numbered row by row inside their block. With 20 to a side, row 45 and column 23
  // lie in block row 2, block column 1, at vertex 5 * 20 + 3 = 103.
  vertex = static_cast<int32_t>((row - blockRow * perBlock) * perBlock +
                                (column - blockColumn * perBlock));
}

// Height is ignored.
float GameObject::distanceFrom(const vector_3d& point) {
  const float dx = position.x - point.x;
  const float dy = position.y - point.y;
  return std::sqrt(dx * dx + dy * dy) * metersPerWorldUnit;
}

vector_3d defaultFacing() {
  const float c = std::cos(0.78539816f);
  const float s = std::sin(0.78539816f);
  const vector_3d turned = UnitY * c - UnitX * s;
  return turned * -1.0f;
}

float GameObject::relFacingTo(vector_3d point, int32_t) {
  vector_3d d(point.x - position.x, point.y - position.y, 0.0f);
  const float length = d.magnitude();
  // A point at the object's own place keeps a zero direction instead of dividing by zero.
  if (length != 0.0f)
    d = d * (1.0f / length);
  const vector_3d facing = defaultFacing();
  const float angle = frame_of_ref::my_acos(facing | d) * 57.29578f;
  const vector_3d across = facing & d;
  return across.z >= 0.0f ? -angle : angle;
}

float GameObject::getExtentRadius() { return type != nullptr ? type->ExtentRadius : 0.0f; }

// The radius belongs to the type: every object of the type changes with it.
void GameObject::setExtentRadius(float radius) {
  if (type != nullptr)
    type->ExtentRadius = radius;
}
