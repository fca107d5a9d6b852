// The game's script functions and classes, by topic. Each topic is a file of this folder.
#pragma once

namespace mochi::bindings {

class Binder;

void BindValues(Binder& b);
void BindAgents(Binder& b);
void BindSceneObjects(Binder& b);
void BindAnimators(Binder& b);
void BindRoom(Binder& b);
void BindPetWalking(Binder& b);
void BindPetWishes(Binder& b);
void BindPetBody(Binder& b);
void BindInterface(Binder& b);
void BindGameState(Binder& b);

}  // namespace mochi::bindings
