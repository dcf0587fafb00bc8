// Singly linked lists threaded through the items' own `next` pointers, as the
// platforms keep their windows, surfaces and clippers: no allocation, so that
// adding and removing an item cannot fail.
#pragma once

namespace vexa::platform {

// Puts item at the front of the list: the newest item comes first.
template <class T>
void PushFront(T** head, T* item)
{
    item->next = *head;
    *head = item;
}

// Takes item out of the list; nothing happens where it is not in it.
template <class T>
void Unlink(T** head, T* item)
{
    for (T** link = head; *link; link = &(*link)->next)
        if (*link == item) {
            *link = item->next;
            return;
        }
}

}  // namespace vexa::platform
