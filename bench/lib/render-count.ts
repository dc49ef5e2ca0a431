// Counts the widget panels that rendered, the way profiling tools do: React reports every commit
// to a developer-tools hook, and a fiber that ran its component in that render carries the
// PerformedWork flag. Unlike a look at the last commit alone, this adds up every commit since
// counting began: a chart measuring itself commits again after the board, and a panel drawn in
// the first of those commits must still count. Imported before React so React finds the hook.

const PERFORMED_WORK = 1;

interface Fiber {
  elementType: unknown;
  flags: number;
  child: Fiber | null;
  sibling: Fiber | null;
}

let target: unknown = null;
let rendered = 0;

function walk(fiber: Fiber | null) {
  for (let f = fiber; f; f = f.sibling) {
    if (f.elementType === target && (f.flags & PERFORMED_WORK) !== 0) rendered++;
    walk(f.child);
  }
}

(window as unknown as { __REACT_DEVTOOLS_GLOBAL_HOOK__: unknown }).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
  supportsFiber: true,
  isDisabled: false,
  renderers: new Map(),
  inject: () => 1,
  checkDCE: () => {},
  onScheduleFiberRoot: () => {},
  onCommitFiberUnmount: () => {},
  onPostCommitFiberRoot: () => {},
  onCommitFiberRoot: (_id: number, root: { current: Fiber }) => {
    if (target) walk(root.current.child);
  },
};

/** Starts counting renders of `component` (as passed to JSX, e.g. a memo object) from zero. */
export function countRenders(component: unknown): void {
  target = component;
  rendered = 0;
}

export function renderedSoFar(): number {
  return rendered;
}
