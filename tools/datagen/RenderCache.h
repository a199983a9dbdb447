#pragma once
// The rendered art is costly and every test runs the generator, so it is rendered once per
// build of the generator and then copied. The cache lives beside the generator, in a folder
// named by a hash of the generator's own bytes: every input of the renderer (models, poses,
// sizes, palette) is code, so a changed renderer gets a new folder. Parallel runs agree
// through an atomic rename: the first to finish publishes its folder, the others use it.
// With IRONVALE_ART_CACHE=off in the environment the cache is neither read nor written.

#include <functional>
#include <string>

// Fills `target` with the files render(folder) writes into an empty folder, from the cache
// entry `name` when one exists, else by rendering it once and publishing it.
void cachedFiles(const std::string& name, const std::string& target,
                 const std::function<void(const std::string&)>& render);
