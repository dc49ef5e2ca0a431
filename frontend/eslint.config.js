import js from "@eslint/js";
import globals from "globals";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

/**
 * Rules that keep a floor of the front end from importing the folders above it, statically or by
 * a lazy import(). `lazyOnly` may still be loaded lazily. Paths are relative imports from anywhere
 * inside the floor's folder.
 */
function importsNone(folders, lazyOnly, message) {
  const staticNames = [...folders, ...lazyOnly].join("|");
  const lazyNames = folders.join("|");
  return {
    "no-restricted-imports": ["error", { patterns: [{ regex: `^(\\.\\./)+(${staticNames})(/|$)`, message }] }],
    "no-restricted-syntax": ["error", { selector: `ImportExpression[source.value=/^(\\.\\.\\/)+(${lazyNames})(\\/|$)/]`, message }],
  };
}

export default tseslint.config(
  { ignores: ["dist/**", "node_modules/**", "test-results/**"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    languageOptions: { globals: { ...globals.browser } },
    plugins: { "react-hooks": reactHooks },
    rules: {
      "react-hooks/rules-of-hooks": "error",
      "react-hooks/exhaustive-deps": "error",
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_" }],
    },
  },
  {
    // core/ is what every page stands on: no feature folder and not the application above it,
    // except the demo backend, which it loads lazily behind the demo connection.
    files: ["core/**/*.{ts,tsx}"],
    rules: importsNone(
      ["app", "overview", "projects", "agent", "widgets", "delivery", "settings", "sandbox"],
      ["demo"],
      "core/ imports no feature folder (the demo only lazily).",
    ),
  },
  {
    // widgets/ holds the drawing several features share: it sits below the pages that use it.
    files: ["widgets/**/*.{ts,tsx}"],
    rules: importsNone(["app", "overview", "projects", "agent", "delivery", "settings", "demo"], [], "widgets/ imports no page's feature folder."),
  },
  {
    files: ["e2e/**/*.{ts,mjs,js}", "*.config.{ts,js}", "../bench/**/*.{mjs,js,ts}"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
);
