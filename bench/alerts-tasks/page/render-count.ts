// Counts which components rendered in React's last commit, through the hook React offers its
// developer tools (present in production builds too). Imported before React so React finds it.

interface Fiber {
  type: unknown;
  flags: number;
  child: Fiber | null;
  sibling: Fiber | null;
}

// React marks a fiber that ran its component (rather than bailing out) with this flag.
const PERFORMED_WORK = 1;
let lastRoot: { current: Fiber } | null = null;

(window as unknown as { __REACT_DEVTOOLS_GLOBAL_HOOK__: unknown }).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
  supportsFiber: true,
  isDisabled: false,
  renderers: new Map(),
  inject: () => 1,
  onScheduleFiberRoot: () => {},
  onCommitFiberRoot: (_id: number, root: { current: Fiber }) => {
    lastRoot = root;
  },
  onCommitFiberUnmount: () => {},
  onPostCommitFiberRoot: () => {},
  checkDCE: () => {},
};

/** How many fibers of `component` ran in the last commit. */
export function renderedInLastCommit(component: unknown): number {
  let count = 0;
  const stack: Fiber[] = lastRoot ? [lastRoot.current] : [];
  while (stack.length) {
    const fiber = stack.pop()!;
    if (fiber.type === component && (fiber.flags & PERFORMED_WORK) !== 0) count++;
    if (fiber.child) stack.push(fiber.child);
    if (fiber.sibling) stack.push(fiber.sibling);
  }
  return count;
}
