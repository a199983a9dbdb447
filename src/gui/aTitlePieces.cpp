/*
 * Detaches a piece from its parent before handing it to deleteLater, so the parent no longer
 * reaches it.
 */
#include "gui/aTitlePieces.h"

#include "gui/aObject.h"

void titleDropPiece(aObject* piece) {
  if (piece == nullptr)
    return;
  if (aObject* parent = piece->parent(); parent != nullptr)
    parent->removeChild(piece);
  piece->deleteLater();
}
