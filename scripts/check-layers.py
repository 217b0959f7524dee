#!/usr/bin/env python3
"""Fails when the folders of src/ include from each other in a loop.

Each folder is a node, and a subfolder such as ui/ a node of its own (windows sit above the platform
layer, their folder below it). An edge runs from the folder of a file to the folder of every
file it includes with #include "folder/name.h". For each group of folders caught in loops it
prints one loop as a chain of folders, with an include behind each link, and exits 1; without
loops it prints the layering, bottom folder first, and exits 0.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def folder_graph(src):
    graph = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        node = path.parent.relative_to(src).as_posix()
        edges = graph.setdefault(node, {})
        text = path.read_text(encoding="latin-1")
        for included in INCLUDE.findall(text):
            if "/" not in included:
                continue  # beside the file, or generated into the build tree
            target = included.rsplit("/", 1)[0]
            if target != node and (src / included).exists():
                edges.setdefault(target, f"{path.relative_to(src).as_posix()} includes {included}")
    return graph


def loops(graph):
    """Tarjan's strongly connected components: every component of more than one folder holds a
    loop; returns, for each, its folders and one loop as a chain ending where it began."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in graph.get(node, {}):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append((sorted(component), loop_within(graph, set(component), node)))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def loop_within(graph, component, start):
    """A shortest chain of folders from start back to start inside one component."""
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for target in sorted(graph.get(node, {})):
            if target == start:
                chain = []
                while node is not None:
                    chain.append(node)
                    node = previous[node]
                return chain[::-1] + [start]
            if target in component and target not in previous:
                previous[target] = node
                queue.append(target)
    raise AssertionError("a component without a loop")


def layers(graph):
    """Folders in order of their height: each sits above every folder it includes from."""
    height = {}

    def of(node):
        if node not in height:
            height[node] = 1 + max((of(t) for t in graph.get(node, {})), default=-1)
        return height[node]

    for node in graph:
        of(node)
    return sorted(graph, key=lambda node: (height[node], node)), height


def main():
    src = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src")
    graph = folder_graph(src)
    found = loops(graph)
    if found:
        for members, chain in found:
            print("include loop between folders of src/: " + " -> ".join(chain), file=sys.stderr)
            if len(members) > len(chain) - 1:
                print("    (among " + ", ".join(members) + ")", file=sys.stderr)
            for node, target in zip(chain, chain[1:]):
                print(f"    {graph[node][target]}", file=sys.stderr)
        return 1
    order, height = layers(graph)
    print("src/ folders, bottom first: " + ", ".join(f"{node} ({height[node]})" for node in order))
    return 0


if __name__ == "__main__":
    sys.exit(main())
