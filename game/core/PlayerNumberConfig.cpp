/*
 * Resolves script positions one level at a time: Node asks Section, which asks Chapter, and a null
 * at one level is passed on.
 */
#include "game/core/PlayerNumberConfig.h"

namespace {

// With three entries, 0 to 2 give an element; -1 and 3 give null. The pointer refers into the list
// itself, so it is valid only while the record lives.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace

const GoLevelsNumber* PlayerNumberConfig::Chapter(int chapter) const {
    return At(tmpAllLeves.Allleves, chapter);
}

const GoLeveOne* PlayerNumberConfig::Section(int chapter, int section) const {
    const GoLevelsNumber* c = Chapter(chapter);
    return c ? At(c->allLevesSpeak, section) : nullptr;
}

const SpeakAiAndPlayer* PlayerNumberConfig::Node(int chapter, int section, int node) const {
    const GoLeveOne* s = Section(chapter, section);
    return s ? At(s->allSpeakData, node) : nullptr;
}
