import { Component, type ErrorInfo, type ReactNode } from "react";

interface State {
  failed: boolean;
}

/** Keeps a render error inside its panel: the panel shows an error notice, the page goes on. */
export class PanelBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { failed: false };

  static getDerivedStateFromError(): State {
    return { failed: true };
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    console.warn("panel failed to render", error, info.componentStack);
  }

  render() {
    return this.state.failed ? <p className="notice error">此面板显示出错</p> : this.props.children;
  }
}
