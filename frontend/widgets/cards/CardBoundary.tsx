import { Component, type ReactNode } from "react";

/** Keeps a body that fails to render inside its own card; the rest of the board goes on. */
export class CardBoundary extends Component<{ children: ReactNode; resetKey?: unknown }, { error: Error | null; key?: unknown }> {
  state: { error: Error | null; key?: unknown } = { error: null, key: this.props.resetKey };

  static getDerivedStateFromError(error: Error) {
    return { error };
  }

  // New data may render again: an error stays with the data it came from.
  static getDerivedStateFromProps(props: { resetKey?: unknown }, state: { error: Error | null; key?: unknown }) {
    return props.resetKey === state.key ? null : { error: null, key: props.resetKey };
  }

  render() {
    if (this.state.error) return <div className="notice error">组件显示出错：{this.state.error.message}</div>;
    return this.props.children;
  }
}
