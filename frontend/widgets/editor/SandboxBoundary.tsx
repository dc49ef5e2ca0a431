import { Component, type ReactNode } from "react";

interface Props {
  children: ReactNode;
  /** Told once why the sandbox could not be shown (its module failed to load, say). */
  onFail: (error: string) => void;
}

/**
 * Around a preview's sandbox: a module that fails to load (or a host that throws) becomes an
 * error notice and a failed result, so the editor says why saving stays disabled.
 */
export class SandboxBoundary extends Component<Props, { error: string | null }> {
  state = { error: null as string | null };

  static getDerivedStateFromError(error: unknown) {
    return { error: "组件加载失败：" + (error instanceof Error ? error.message : String(error)) };
  }

  componentDidCatch() {
    if (this.state.error) this.props.onFail(this.state.error);
  }

  render() {
    return this.state.error ? <p className="notice error">{this.state.error}</p> : this.props.children;
  }
}
