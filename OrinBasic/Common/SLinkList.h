#pragma once
// A persistent ordered list of persistent records, stored as a doubly linked chain whose links
// are themselves stored. For a list under key L:
//
//   L_Origin   string  key of the first element (absent when the list is empty)
//   L_MaxId    int     the next element number (0 when absent); numbers are never reused
//   L_n                element number n's own data (an SStruct's fields under L_n_<field>)
//   E_n        string  key of the element after element E (absent for the last)
//   E_p        string  key of the element before E (absent for the first)
//
//   SLinkList<SString> names;
//   names.Init(&storage, "Names");
//   names.AddLast()->SetValue("Ada");
//   for (SString* name : names.ToList()) ...
//
// Every operation that writes several keys runs in one transaction of the store, so a kill
// leaves the chain as it was before the operation or as it is after it. Reading follows the
// E_n links from L_Origin; a stored chain that loops back to an element already read, or that is
// longer than the number of elements ever made, ends there with one log line, keeping the
// elements read so far. Elements are owned by the list and valid until they are removed.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "OrinBasic/Common/SBase.h"
#include "OrinBasic/Common/SStruct.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace OrinBasic::Common {

template <class T>
class SLinkList : public SBase {
    static_assert(std::is_base_of_v<SBase, T> && std::is_default_constructible_v<T>,
                  "elements are persistent values with a parameterless constructor");

public:
    static constexpr const char* OriginStrFormat = "{0}_Origin";
    static constexpr const char* NextFormat = "{0}_n";
    static constexpr const char* PreviousFormat = "{0}_p";
    static constexpr const char* KeyFormat = "{0}_{1}";
    static constexpr const char* MaxIdFormat = "{0}_MaxId";

    class Node {
    public:
        Node(StorageBase* store, std::unique_ptr<T> data) : sb(store), Data(std::move(data)) {}
        const std::string& Key() const { return Data->Key(); }
        Node* Next() const { return _Next; }
        Node* Previous() const { return _Previous; }
        // Setting writes the neighbour's key under E_n / E_p, or deletes it for none; setting
        // the neighbour it already has writes nothing.
        void SetNext(Node* n) { Link(_Next, n, "_n"); }
        void SetPrevious(Node* n) { Link(_Previous, n, "_p"); }
        void InitNext(Node* n) { _Next = n; }
        void InitPrevious(Node* n) { _Previous = n; }
        // The element's data and both of its links.
        void Delete() {
            Data->Delete();
            sb->Delete(Key() + "_n");
            sb->Delete(Key() + "_p");
        }

        StorageBase* sb;
        std::unique_ptr<T> Data;

    private:
        void Link(Node*& link, Node* n, const char* suffix) {
            if (link == n) return;
            link = n;
            if (n)
                sb->SetSrting(Key() + suffix, n->Key());
            else
                sb->Delete(Key() + suffix);
        }
        Node* _Next = nullptr;
        Node* _Previous = nullptr;
    };

    static void Reflect(Engine::TypeBuilder<SLinkList>& t) {
        t.Name("SLinkList").template Base<SBase>();
    }

    int32_t Count() const { return static_cast<int32_t>(nodes.size()); }

    T* AddLast() {
        Engine::KeyValueStore::Scope scope(sb->transactions());
        Node* node = CeartNew();
        if (last) {
            last->SetNext(node);
            node->SetPrevious(last);
        } else {
            SetFirst(node);
        }
        last = node;
        nodes.insert(nodes.end(), node);
        return node->Data.get();
    }

    T* AddFirst() {
        Engine::KeyValueStore::Scope scope(sb->transactions());
        Node* node = CeartNew();
        if (__first) {
            __first->SetPrevious(node);
            node->SetNext(__first);
        } else {
            last = node;
        }
        SetFirst(node);
        nodes.insert(nodes.begin(), node);
        return node->Data.get();
    }

    void Remove(const T* d) {
        const auto at = Find(d);
        if (at == nodes.end()) return;
        Engine::KeyValueStore::Scope scope(sb->transactions());
        Node* node = *at;
        nodes.erase(at);
        Relink();
        node->Delete();
        Drop(node);
    }

    std::vector<T*> ToList() const {
        std::vector<T*> out;
        out.reserve(nodes.size());
        for (Node* node : nodes)
            out.push_back(node->Data.get());
        return out;
    }
    T* Find(const std::function<bool(const T&)>& match) const {
        for (Node* node : nodes)
            if (match(*node->Data)) return node->Data.get();
        return nullptr;
    }
    // Calls `action` on the elements in order until it returns false.
    void ForEach(const std::function<bool(T&)>& action) const {
        for (Node* node : nodes)
            if (!action(*node->Data)) return;
    }

    // Puts `d` directly in front of the element that stands at `index` now (so an element moved
    // towards the end lands one place before `index`). Nothing when `index` is past the end,
    // `d` is not in the list or already stands at `index`.
    void MoveTo(const T* d, int32_t index) {
        if (index < 0 || index >= Count()) return;
        const auto at = Find(d);
        if (at == nodes.end() || at - nodes.begin() == index) return;
        Node* node = *at;
        Node* before = nodes[static_cast<size_t>(index)];
        nodes.erase(at);
        nodes.insert(std::find(nodes.begin(), nodes.end(), before), node);
        Engine::KeyValueStore::Scope scope(sb->transactions());
        Relink();
    }

    // The two elements exchange their places; nothing when either is not in the list or both are
    // the same.
    void Switch(const T* d1, const T* d2) {
        const auto a = Find(d1), b = Find(d2);
        if (a == nodes.end() || b == nodes.end() || a == b) return;
        std::iter_swap(a, b);
        Engine::KeyValueStore::Scope scope(sb->transactions());
        Relink();
    }

    void Read() override {
        Clear();
        if (!sb) return;
        originkey = key + "_Origin";
        MaxIDKey = key + "_MaxId";
        m_origin = sb->GetSrting(originkey, "");
        maxid = sb->GetInt(MaxIDKey, 0);
        std::set<std::string> seen;
        Node* previous = nullptr;
        for (std::string k = m_origin; !k.empty();) {
            if (seen.count(k) || static_cast<int64_t>(seen.size()) >= std::max(maxid, 0)) {
                Engine::Log::Error(
                    "SLinkList '" + key + "': the stored chain " +
                    (seen.count(k) ? "loops back to '" + k + "'"
                                   : "is longer than its " + std::to_string(maxid) + " elements") +
                    " after " + std::to_string(seen.size()) + " elements; the list keeps those");
                break;
            }
            seen.insert(k);
            Node* node = Make(k);
            if (previous) {
                previous->InitNext(node);
                node->InitPrevious(previous);
            } else {
                __first = node;
            }
            nodes.push_back(node);
            previous = node;
            k = sb->GetSrting(k + "_n", "");
        }
        last = previous;
    }

    // Nothing to do: every change writes itself.
    void Write() override {}

    // Every element's data and links, L_Origin and L_MaxId, in one transaction.
    void Delete() override {
        if (!sb) return;
        Engine::KeyValueStore::Scope scope(sb->transactions());
        for (Node* node : nodes)
            node->Delete();
        SetFirst(nullptr);
        sb->Delete(MaxIDKey);
        Clear();
        maxid = 0;
    }

private:
    typename std::vector<Node*>::iterator Find(const T* d) {
        if (!d) return nodes.end();
        return std::find_if(nodes.begin(), nodes.end(),
                            [d](const Node* n) { return n->Key() == d->Key(); });
    }

    Node* Make(const std::string& elementKey) {
        auto data = std::make_unique<T>();
        if constexpr (std::is_base_of_v<SStruct, T>) data->MarkListElement();
        data->Init(sb, elementKey);
        owned.push_back(std::make_unique<Node>(sb, std::move(data)));
        return owned.back().get();
    }

    Node* CeartNew() {
        const std::string elementKey = key + "_" + std::to_string(maxid);
        ++maxid;
        sb->SetInt(MaxIDKey, maxid);
        return Make(elementKey);
    }

    void SetFirst(Node* node) {
        __first = node;
        const std::string first = node ? node->Key() : std::string();
        if (first == m_origin) return;
        m_origin = first;
        if (node)
            sb->SetSrting(originkey, first);
        else
            sb->Delete(originkey);
    }

    // Makes the stored links match `nodes`; links that already match write nothing.
    void Relink() {
        for (size_t i = 0; i < nodes.size(); ++i) {
            nodes[i]->SetPrevious(i > 0 ? nodes[i - 1] : nullptr);
            nodes[i]->SetNext(i + 1 < nodes.size() ? nodes[i + 1] : nullptr);
        }
        SetFirst(nodes.empty() ? nullptr : nodes.front());
        last = nodes.empty() ? nullptr : nodes.back();
    }

    void Drop(Node* node) {
        owned.erase(std::find_if(owned.begin(), owned.end(),
                                 [node](const auto& n) { return n.get() == node; }));
    }

    void Clear() {
        nodes.clear();
        owned.clear();
        __first = last = nullptr;
    }

    // The elements in order, and their storage.
    std::vector<Node*> nodes;
    std::vector<std::unique_ptr<Node>> owned;
    Node* __first = nullptr;
    Node* last = nullptr;
    std::string originkey;
    std::string m_origin;
    int32_t maxid = 0;
    std::string MaxIDKey;
};

}  // namespace OrinBasic::Common
