#pragma once
// Frame pieces, buttons and tabs that a widget owns as children.

class aObject;

// Takes the piece out of its parent, then destroys and deletes it; while an event delivery
// runs (the piece's own click may be what closes its widget) the deletion waits until the
// outermost delivery has returned. Null is fine.
void titleDropPiece(aObject* piece);
