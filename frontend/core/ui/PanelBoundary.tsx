import { Component, type ErrorInfo, type ReactNode } from "react";

interface State {
  error: Error | null;
}

interface Props {
  children: ReactNode;
  /** A change tries the panel again (new data may render). */
  resetKey?: unknown;
  /** The notice's text; the error's own message by default. */
  notice?: (error: Error) => string;
}

/**
 * Keeps a render error inside one panel: the panel shows an inline error notice and the rest of
 * the page stays.
 */
export class PanelBoundary extends Component<Props, State> {
  state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error: error instanceof Error ? error : new Error(String(error)) };
  }

  componentDidUpdate(previous: { resetKey?: unknown }) {
    if (this.state.error && previous.resetKey !== this.props.resetKey) this.setState({ error: null });
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error(error, info.componentStack);
  }

  render() {
    const { error } = this.state;
    if (error) return <p className="notice error">{this.props.notice ? this.props.notice(error) : error.message}</p>;
    return this.props.children;
  }
}
